/*
 * Wraps a plain text editor so that its owner can measure the wrapped text, intercept keys and
 * follow focus and release events. The event overrides run the base class first and then emit
 * their signal; keys are the exception, as the handler comes before the editor.
 */
#include "ui/text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "ui/label.h"
#include "ui/text_input.h"

namespace ozlet::ui {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the field instead of inserting a tab character.
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 24;
    applyFormat(this, m_format);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
}

void TextBox::setText(const QString& text) {
    setPlainText(text);
    // setPlainText puts the cursor at the start, so it is moved for typing to continue after the
    // text.
    moveCursor(QTextCursor::End);
}

void TextBox::setFormat(const TextFormat& format) {
    m_format = format;
    applyFormat(this, format);
}

int TextBox::textHeight() const {
    // Line count of the wrapped text times the line height, as the field lays it out.
    const QTextDocument* doc = document();
    int lines = 0;
    // Each paragraph counts at least one line, even when blank or without a layout. Three lines
    // with a spacing of 28 and a margin of 4 give 3 * 28 + 2 * 4 = 92.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout() != nullptr ? qMax(1, b.layout()->lineCount()) : 1;
    return lines * fontMetrics().lineSpacing() + 2 * int(doc->documentMargin());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // A true result stops the key here, so the editor never inserts it.
    if (m_keyHandler && m_keyHandler(TextInput::charCode(event), event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    Q_EMIT focusedIn();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    Q_EMIT focusedOut();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    Q_EMIT released();
}

} // namespace ozlet::ui
