/*
 * Builds a warning dialog at fixed positions, then lets growToShowText stretch it to its text.
 * ask() shows it through Modal, so a refused dialog counts as no.
 */
#include "fw/LongQuestion.h"

#include "fw/LabelFit.h"
#include "fw/Modal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace fw {

LongQuestion::LongQuestion(QWidget* parent, const QString& title, const QString& text,
                           const QString& yes, const QString& no)
    : QDialog(parent) {
    setWindowTitle(title);
    setFixedSize(520, 130);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(16, 16, 32, 32);
    auto* message = new QLabel(text, this);
    // Plain text keeps angle brackets in the message from being read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setGeometry(64, 16, 440, 60);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(yes, QDialogButtonBox::AcceptRole);
    buttons->addButton(no, QDialogButtonBox::RejectRole)->setDefault(true);
    buttons->setGeometry(16, 88, 488, 30);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This comes last: it moves the controls below the label, so they must already be in place.
    growToShowText(*this, *message);
}

bool LongQuestion::ask() {
    return Modal::exec(*this) == QDialog::Accepted;
}

} // namespace fw
