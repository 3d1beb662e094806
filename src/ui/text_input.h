#pragma once

#include <QLineEdit>
#include <functional>

#include "ui/text_format.h"

namespace ozlet::ui {

// A single-line text input, optionally masked. A key handler sees each key first (with its
// character code, 13 for Enter) and may cancel its default action.
class TextInput : public QLineEdit {
    Q_OBJECT
public:
    // Returns true to cancel the key's default action.
    using KeyHandler = std::function<bool(int charCode, QKeyEvent* event)>;

    explicit TextInput(QWidget* parent = nullptr);

    void setMasked(bool masked);
    bool isMasked() const { return echoMode() == QLineEdit::Password; }
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    // Asks for the soft keyboard on focus (a desktop has none; the flag is kept for callers).
    void setSoftKeyboard(bool on) { m_softKeyboard = on; }
    bool softKeyboard() const { return m_softKeyboard; }

    // The character code of a key event: the first UTF-16 unit of its text, else 13 for Enter
    // and Return, 8 for Backspace, 0 for keys without a character.
    static int charCode(const QKeyEvent* event);

Q_SIGNALS:
    void focusedIn();
    void focusedOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TextFormat m_format;
    KeyHandler m_keyHandler;
    bool m_softKeyboard = false;
};

} // namespace ozlet::ui
