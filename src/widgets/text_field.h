#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace ozlet {

// One view of the text fields the keyboard edits: a single-line input (ui::TextInput, or any
// QLineEdit) or a QPlainTextEdit. Positions are UTF-16 code units. A field that is gone, or of
// another kind, reads as empty and ignores every change.
class TextField {
public:
    explicit TextField(QWidget* widget = nullptr);

    static bool supports(const QWidget* widget);
    QWidget* widget() const { return m_widget; }
    bool isNull() const { return m_widget == nullptr; }

    QString text() const;
    void setText(const QString& text);
    // The caret's position.
    int caretIndex() const;
    // An empty selection, the caret at the position (clamped to the text).
    void setSelection(int position);
    void takeFocus();

    // Password masking. A plain-text field shows one bullet per code unit while masked and
    // keeps the text itself aside.
    bool isMasked() const;
    void setMasked(bool masked);

    // The characters that may be typed into the field directly; a null text allows every
    // character. It filters keys only: text set by the program is not filtered.
    QString allowedChars() const;
    void setAllowedChars(const QString& chars);

private:
    QPointer<QWidget> m_widget;
};

// Keeps the system's on-screen keyboard away from a field: the field takes no input-method
// input, so a tap never calls the on-screen keyboard up, and one that shows or goes while the
// field has the focus is sent away and clears the focus.
void preventSoftKeyboard(QWidget* field);

} // namespace ozlet
