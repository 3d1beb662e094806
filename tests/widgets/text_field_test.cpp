/*
 * Checks that TextField offers one interface over two different editors, a ui::TextInput and a
 * QPlainTextEdit, by running the same steps on both. The data-driven tests build a widget with
 * make(), wrap its raw pointer in a TextField and compare what the wrapper reports with what the
 * widget itself holds. The other tests cover a widget TextField cannot drive, a widget deleted
 * under it, and preventSoftKeyboard() across focus changes.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ui/text_input.h"
#include "widgets/text_field.h"

using namespace ozlet;

namespace {

// A kind other than "input" falls through to the QPlainTextEdit. The result has no parent, so the
// caller owns it.
QWidget* make(const QString& kind) {
    if (kind == QLatin1String("input"))
        return new ui::TextInput;
    return new QPlainTextEdit;
}

} // namespace

class TextFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("input") << QStringLiteral("input");
        QTest::newRow("plain text") << QStringLiteral("plain");
    }

    void textAndCaret_data() { kinds_data(); }
    void textAndCaret() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> w(make(kind));
        TextField f(w.get());
        QVERIFY(!f.isNull());
        f.setText(QStringLiteral("hello"));
        QCOMPARE(f.text(), QStringLiteral("hello"));
        f.setSelection(2);
        QCOMPARE(f.caretIndex(), 2);
        // Positions are clamped to the text: in "hello" 99 lands on 5 and -3 on 0.
        f.setSelection(99);
        QCOMPARE(f.caretIndex(), 5);
        f.setSelection(-3);
        QCOMPARE(f.caretIndex(), 0);
    }

    void masking_data() { kinds_data(); }
    void masking() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> w(make(kind));
        TextField f(w.get());
        f.setText(QStringLiteral("secret"));
        f.setSelection(3);
        QVERIFY(!f.isMasked());
        f.setMasked(true);
        QVERIFY(f.isMasked());
        QCOMPARE(f.text(), QStringLiteral("secret"));
        QCOMPARE(f.caretIndex(), 3);
        // The plain editor's document really holds six bullets while masked, so text() cannot
        // simply read it; the line edit just switches its echo mode.
        if (auto* e = qobject_cast<QPlainTextEdit*>(w.get()))
            QCOMPARE(e->toPlainText(), QString(6, QChar(0x2022)));
        else
            QCOMPARE(qobject_cast<QLineEdit*>(w.get())->echoMode(), QLineEdit::Password);
        // Text set while masked has to replace the hidden text too, or unmasking would bring back
        // "secret".
        f.setText(QStringLiteral("pw"));
        QCOMPARE(f.text(), QStringLiteral("pw"));
        f.setMasked(false);
        QCOMPARE(f.text(), QStringLiteral("pw"));
        if (auto* e = qobject_cast<QPlainTextEdit*>(w.get()))
            QCOMPARE(e->toPlainText(), QStringLiteral("pw"));
    }

    void allowedCharactersFilterTyping_data() { kinds_data(); }
    void allowedCharactersFilterTyping() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> w(make(kind));
        TextField f(w.get());
        QVERIFY(f.allowedChars().isNull());
        f.setAllowedChars(QStringLiteral("0123456789"));
        QCOMPARE(f.allowedChars(), QStringLiteral("0123456789"));
        // The keys arrive one at a time, so a and the space are dropped singly and 123 remains.
        QTest::keyClicks(w.get(), QStringLiteral("1a2 3"));
        QCOMPARE(f.text(), QStringLiteral("123"));
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        QCOMPARE(f.text(), QStringLiteral("12"));
        f.setText(QStringLiteral("x9")); // the program's own text is not filtered
        QCOMPARE(f.text(), QStringLiteral("x9"));
        f.setAllowedChars(QString());
        QTest::keyClicks(w.get(), QStringLiteral("b"));
        // Checking for containment keeps the result independent of where setText() left the caret.
        QVERIFY(f.text().contains(QLatin1Char('b')));
    }

    void aFieldOfAnotherKindIsNone() {
        QWidget plain;
        TextField f(&plain);
        QVERIFY(f.isNull());
        QVERIFY(!TextField::supports(&plain));
        f.setText(QStringLiteral("x"));
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.caretIndex(), 0);

        // The wrapper does not own the widget and has to notice the deletion by itself.
        auto* gone = new QLineEdit;
        TextField g(gone);
        delete gone;
        QVERIFY(g.isNull());
        g.setText(QStringLiteral("x")); // nothing to write into
    }

    void noSoftKeyboard() {
        QPlainTextEdit e;
        preventSoftKeyboard(&e);
        QVERIFY(!e.testAttribute(Qt::WA_InputMethodEnabled));
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.activateWindow();
        e.setFocus();
        QVERIFY(!e.testAttribute(Qt::WA_InputMethodEnabled));
        // Changing modes turns input methods on again in the editor; the focus turns them off.
        e.setReadOnly(true);
        e.setReadOnly(false);
        // Focus must leave first, because setFocus() on the widget that already has it sends no
        // focus-in event.
        e.clearFocus();
        e.setFocus();
        QVERIFY(!e.testAttribute(Qt::WA_InputMethodEnabled));
    }
};

QTEST_MAIN(TextFieldTest)
#include "text_field_test.moc"
