/*
 * Styles a line edit and offers each key to an optional handler as a character code before the
 * edit acts on it. Focus signals follow the base class's own handling.
 */
#include "ui/text_input.h"

#include <QKeyEvent>

#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet::ui {

TextInput::TextInput(QWidget* parent) : QLineEdit(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 24;
    applyFormat(this, m_format);
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 2px solid #9DB3C8;"
                                 " border-radius: 8px; padding: 0 8px; }"
                                 "QLineEdit:focus { border-color: %1; }")
                      .arg(BrandBlue.name()));
}

void TextInput::setMasked(bool masked) {
    // Masking changes the display only; text() still returns what was typed.
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setFormat(const TextFormat& format) {
    m_format = format;
    applyFormat(this, format);
}

int TextInput::charCode(const QKeyEvent* event) {
    // The key is tested before the text, so Enter and Backspace give fixed codes whatever text the
    // event carries. Otherwise "A" gives 65, and a character outside the basic plane gives just
    // its high surrogate.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const QString t = event->text();
    return t.isEmpty() ? 0 : int(t.at(0).unicode());
}

void TextInput::keyPressEvent(QKeyEvent* event) {
    // Without a handler, or when it returns false, the edit handles the key as usual.
    if (m_keyHandler && m_keyHandler(charCode(event), event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextInput::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    Q_EMIT focusedIn();
}

void TextInput::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusedOut();
}

} // namespace ozlet::ui
