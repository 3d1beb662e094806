/*
 * Gives the keyboard one way to read, change and mask two kinds of Qt text widget, and filters
 * what may be typed into them. The text methods try the QLineEdit first, then the QPlainTextEdit,
 * and otherwise fall through to an empty result or no change. A line edit masks itself; a
 * plain-text edit has no such mode, so its real text and mask flag live in dynamic properties.
 * That state belongs to the widget and is shared by every TextField that wraps it.
 */
#include "widgets/text_field.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

namespace ozlet {

namespace {

const char* const kMaskedProperty = "ozletMasked";
const char* const kPlainProperty = "ozletPlainText";
const char* const kAllowedProperty = "ozletAllowedChars";
const QChar kBullet(0x2022);
const QString kAllowedFilterName = QStringLiteral("allowedCharsFilter");
const QString kBlockerName = QStringLiteral("softKeyboardBlocker");

QLineEdit* lineOf(QWidget* w) {
    return qobject_cast<QLineEdit*>(w);
}
QPlainTextEdit* plainOf(QWidget* w) {
    return qobject_cast<QPlainTextEdit*>(w);
}

bool plainMasked(const QPlainTextEdit* e) {
    return e->property(kMaskedProperty).toBool();
}

// Drops typed characters outside the field's allowed set.
class AllowedCharsFilter : public QObject {
public:
    explicit AllowedCharsFilter(QObject* parent) : QObject(parent) {
        setObjectName(kAllowedFilterName);
    }

protected:
    // Reads the set at each key press, so a later setAllowedChars needs no new filter. Returning
    // true swallows the whole event: with the set 0123456789, a typed letter does not reach the
    // field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QVariant allowed = watched->property(kAllowedProperty);
        if (!allowed.isValid() || allowed.isNull())
            return false;
        const QString set = allowed.toString();
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (const QChar ch : typed) {
            // Control characters (Backspace, Return, shortcuts) are not typed text.
            if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F && !set.contains(ch))
                return true;
        }
        return false;
    }
};

// Refuses the system's on-screen keyboard for the field it watches.
class SoftKeyboardBlocker : public QObject {
public:
    // The field is the parent, so the blocker goes with it; having the blocker as its context, the
    // connection ends at the same time.
    explicit SoftKeyboardBlocker(QWidget* field) : QObject(field), m_field(field) {
        setObjectName(kBlockerName);
        // Should a system keyboard come or go anyway while the field has the focus, it is sent
        // away and the field lets go of the focus.
        QInputMethod* im = QGuiApplication::inputMethod();
        connect(im, &QInputMethod::visibleChanged, this, [this, im] {
            if (!m_field->hasFocus())
                return;
            if (im->isVisible())
                im->hide();
            m_field->clearFocus();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Some widgets turn input methods back on as they take the focus or change mode.
        if (event->type() == QEvent::FocusIn)
            m_field->setAttribute(Qt::WA_InputMethodEnabled, false);
        return false;
    }

private:
    QWidget* m_field;
};

} // namespace

// An unsupported widget is stored as null, and qobject_cast of null gives null, so the casts in
// the other methods simply fail.
TextField::TextField(QWidget* widget) : m_widget(supports(widget) ? widget : nullptr) {}

bool TextField::supports(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

QString TextField::text() const {
    if (QLineEdit* l = lineOf(m_widget))
        return l->text();
    if (QPlainTextEdit* e = plainOf(m_widget))
        return plainMasked(e) ? e->property(kPlainProperty).toString() : e->toPlainText();
    return QString();
}

void TextField::setText(const QString& text) {
    if (QLineEdit* l = lineOf(m_widget)) {
        l->setText(text);
        return;
    }
    QPlainTextEdit* e = plainOf(m_widget);
    if (e == nullptr)
        return;
    if (plainMasked(e)) {
        e->setProperty(kPlainProperty, text);
        // One bullet per code unit keeps caret positions equal in the shown and the real text: a
        // surrogate pair shows two bullets.
        e->setPlainText(QString(text.size(), kBullet));
    } else {
        e->setPlainText(text);
    }
}

int TextField::caretIndex() const {
    if (QLineEdit* l = lineOf(m_widget))
        return l->cursorPosition();
    if (QPlainTextEdit* e = plainOf(m_widget))
        return e->textCursor().position();
    return 0;
}

void TextField::setSelection(int position) {
    if (QLineEdit* l = lineOf(m_widget)) {
        l->deselect();
        l->setCursorPosition(qBound(0, position, int(l->text().size())));
        return;
    }
    QPlainTextEdit* e = plainOf(m_widget);
    if (e == nullptr)
        return;
    QTextCursor c = e->textCursor();
    // For a text of three letters the count is 4 and end is 3; an empty document counts 1, which
    // gives 0.
    const int end = e->document()->characterCount() - 1; // the document's closing separator
    c.setPosition(qBound(0, position, qMax(0, end)));
    e->setTextCursor(c);
    e->ensureCursorVisible();
}

void TextField::takeFocus() {
    if (m_widget != nullptr)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool TextField::isMasked() const {
    if (QLineEdit* l = lineOf(m_widget))
        return l->echoMode() == QLineEdit::Password;
    if (QPlainTextEdit* e = plainOf(m_widget))
        return plainMasked(e);
    return false;
}

void TextField::setMasked(bool masked) {
    if (QLineEdit* l = lineOf(m_widget)) {
        l->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        return;
    }
    QPlainTextEdit* e = plainOf(m_widget);
    if (e == nullptr || plainMasked(e) == masked)
        return;
    // Text and caret are read before the flag changes: afterwards text() would look in the wrong
    // place and, on unmasking, return the bullets. Setting the text resets the caret, hence the
    // final setSelection.
    const QString current = text();
    const int caret = caretIndex();
    e->setProperty(kMaskedProperty, masked);
    setText(current);
    // Once unmasked, the document holds the text itself, so the copy kept aside is removed.
    if (!masked)
        e->setProperty(kPlainProperty, QVariant());
    setSelection(caret);
}

QString TextField::allowedChars() const {
    if (m_widget == nullptr)
        return QString();
    const QVariant v = m_widget->property(kAllowedProperty);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void TextField::setAllowedChars(const QString& chars) {
    if (m_widget == nullptr)
        return;
    // An invalid QVariant removes the dynamic property; a filter already installed stays and then
    // lets every key through.
    m_widget->setProperty(kAllowedProperty, chars.isNull() ? QVariant() : QVariant(chars));
    // Found by object name among direct children, so repeated calls install one filter, and a
    // nested widget's filter is not taken for this field's.
    if (m_widget->findChild<QObject*>(kAllowedFilterName, Qt::FindDirectChildrenOnly) == nullptr)
        m_widget->installEventFilter(new AllowedCharsFilter(m_widget));
}

void preventSoftKeyboard(QWidget* field) {
    if (field == nullptr)
        return;
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    // A second blocker would connect to the input method again, so an existing one is kept.
    if (field->findChild<QObject*>(kBlockerName, Qt::FindDirectChildrenOnly) == nullptr)
        field->installEventFilter(new SoftKeyboardBlocker(field));
}

} // namespace ozlet
