#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash window at start and the about window of the help menu. As the splash it closes
// itself once its timer fires and ignores clicks; as the about window (bOnlyCloseOnClick) a click
// closes it. A click on the maker's logo opens the maker's web site in either role.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    static frmAbout& instance();
    static bool exists();

    // How long the splash stays; tests shorten nothing but fire the timer themselves.
    static constexpr int kCloseAfterMs = 8000;

    bool bOnlyCloseOnClick = false;

    QLabel* canLogo() const { return m_logo; }
    QTimer* tiClose() const { return m_close; }
    QLabel* lblVersion() const { return m_version; }
    QLabel* lblCopyRight() const { return m_copyRight; }

    // The splash at once, painted, while the start reads the database before its own time; its
    // sound plays at its first showing only. Hidden again, it is shown for the rest of its time
    // at its own moment of the start.
    void showAtOnce();
    void hideUntilItsTime();

    void canLogo_MouseDown();
    void tiClose_Action();
    void Event_MouseDown();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    frmAbout();
    void Event_Open();

    QLabel* m_logo;
    QTimer* m_close;
    QLabel* m_version;
    QLabel* m_copyRight;
    bool m_greeted = false;
};
