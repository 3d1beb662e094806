#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "ui/text_format.h"

namespace ozlet::ui {

// A text input that wraps its lines and grows with them (the chat composer). Like TextInput,
// a key handler sees each key first (13 for Enter) and may cancel it, and the field can be
// made display-only so that a tap opens the private keyboard instead.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using KeyHandler = std::function<bool(int charCode, QKeyEvent* event)>;

    explicit TextBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    // The height of the wrapped text in design pixels.
    int textHeight() const;

Q_SIGNALS:
    void focusedIn();
    void focusedOut();
    void released();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TextFormat m_format;
    KeyHandler m_keyHandler;
};

} // namespace ozlet::ui
