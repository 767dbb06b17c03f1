#pragma once

#include <QComboBox>

namespace fw {

// A popup list whose current text, when too long for its field, shows cut at its end with "…";
// its tip then holds the whole text before the help text. The opened list shows every entry
// whole.
class ElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidedComboBox(QWidget* parent = nullptr);

    // What the closed list shows at its present width.
    QString shownText() const;
    // The help text of the control's tip.
    void setHelpText(const QString& help);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTip();

    QString m_help;
};

} // namespace fw
