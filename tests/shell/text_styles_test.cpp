/*
 * Checks the text formats and tint colours that the shell's setup functions write into a fresh
 * AppState. A table of expected sizes, weights and colours runs through Qt's data-driven
 * mechanism, and each row builds its own state, fills it and finds its format by name through a
 * hash of pointers. The remaining tests compare the tint values and the font family that the
 * system really resolves for the design font.
 */
#include <QTest>

#include "shell/app_state.h"
#include "shell/text_styles.h"
#include "support/fake_platform.h"

using namespace ozlet;

class TextStylesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each name here must also be a key in the hash inside styles(), so a new style needs an entry
    // in both places.
    void styles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("color"); // "" when the style sets none
        // The name goes in twice: as the row's tag, which labels a failure, and as the column
        // value used for the lookup.
        auto row = [](const char* n, int size, bool bold, const char* color) {
            QTest::newRow(n) << QString::fromLatin1(n) << size << bold
                             << QString::fromLatin1(color);
        };
        row("sectR_fmt", 20, true, "#ff0000");
        row("sectR16_fmt", 16, true, "#ff0000");
        row("sectRL_fmt", 30, true, "#ff0000");
        row("sectG_fmt", 20, true, "#669933");
        row("sectG16_fmt", 16, true, "#669933");
        row("sectGL_fmt", 30, true, "#033c1c");
        row("cb_fmt", 36, true, "");
        row("dob_fmt", 36, true, "#0b3251");
        row("inp_fmt", 30, true, "");
        row("inpW_fmt", 30, true, "#ffffff");
        row("inp_fmt24", 24, true, "");
        row("list_fmt", 24, true, "");
        row("butW_fmt", 20, true, "#ffffff");
        row("butWhite_fmt", 18, true, "#ffffff");
        row("butA_fmt", 18, true, "#000000");
        row("int_fmt", 20, true, "#000000");
        row("al_fmt", 18, false, "");
        row("alh_fmt", 18, true, "");
        row("menu_fmt", 20, false, "");
        row("pmenu_fmt", 24, false, "#666666");
        row("nmenu_fmt", 20, false, "#666666");
        row("imtf", 24, false, "#ffffff");
        row("imtfI", 24, false, "#000000");
        row("imtfO", 24, false, "#ffffff");
        row("tf", 16, false, "");
        row("tfcl", 14, false, "");
        row("ttclsub", 10, false, "");
        row("ttaf", 10, false, "");
        row("dgclisttf", 36, true, "#000000");
        row("loc_fmt", 20, true, "#ffffff");
    }
    void styles() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(QString, color);
        FakePlatform fp;
        AppState s(fp.platform());
        setupTextFormats(s);
        // The hash holds addresses of members of s, so it must not outlive that state; being
        // declared later, it is destroyed first.
        const QHash<QString, const ui::TextFormat*> byName = {
            {QStringLiteral("sectR_fmt"), &s.sectR_fmt},
            {QStringLiteral("sectR16_fmt"), &s.sectR16_fmt},
            {QStringLiteral("sectRL_fmt"), &s.sectRL_fmt},
            {QStringLiteral("sectG_fmt"), &s.sectG_fmt},
            {QStringLiteral("sectG16_fmt"), &s.sectG16_fmt},
            {QStringLiteral("sectGL_fmt"), &s.sectGL_fmt},
            {QStringLiteral("cb_fmt"), &s.cb_fmt},
            {QStringLiteral("dob_fmt"), &s.dob_fmt},
            {QStringLiteral("inp_fmt"), &s.inp_fmt},
            {QStringLiteral("inpW_fmt"), &s.inpW_fmt},
            {QStringLiteral("inp_fmt24"), &s.inp_fmt24},
            {QStringLiteral("list_fmt"), &s.list_fmt},
            {QStringLiteral("butW_fmt"), &s.butW_fmt},
            {QStringLiteral("butWhite_fmt"), &s.butWhite_fmt},
            {QStringLiteral("butA_fmt"), &s.butA_fmt},
            {QStringLiteral("int_fmt"), &s.int_fmt},
            {QStringLiteral("al_fmt"), &s.al_fmt},
            {QStringLiteral("alh_fmt"), &s.alh_fmt},
            {QStringLiteral("menu_fmt"), &s.menu_fmt},
            {QStringLiteral("pmenu_fmt"), &s.pmenu_fmt},
            {QStringLiteral("nmenu_fmt"), &s.nmenu_fmt},
            {QStringLiteral("imtf"), &s.imtf},
            {QStringLiteral("imtfI"), &s.imtfI},
            {QStringLiteral("imtfO"), &s.imtfO},
            {QStringLiteral("tf"), &s.tf},
            {QStringLiteral("tfcl"), &s.tfcl},
            {QStringLiteral("ttclsub"), &s.ttclsub},
            {QStringLiteral("ttaf"), &s.ttaf},
            {QStringLiteral("dgclisttf"), &s.dgclisttf},
            {QStringLiteral("loc_fmt"), &s.loc_fmt},
        };
        // value() gives a null pointer for a name the hash lacks, and it is dereferenced here,
        // which is why table and hash must agree.
        const ui::TextFormat& f = *byName.value(name);
        QCOMPARE(f.size, size);
        QCOMPARE(f.bold, bold);
        // An empty expected colour means that the format must leave its colour unset; f.color is
        // then not looked at. QColor::name() yields lower-case "#rrggbb", so the table has to be
        // written that way, as in "#0b3251".
        QCOMPARE(f.hasColor, !color.isEmpty());
        if (!color.isEmpty())
            QCOMPARE(f.color.name(), color);
        // int_fmt is the one style expected to name no font, and menu_fmt the one expected to be
        // centred.
        QCOMPARE(f.font, name == QLatin1String("int_fmt") ? QString() : QStringLiteral("Arial"));
        QCOMPARE(f.align, name == QLatin1String("menu_fmt") ? Qt::AlignHCenter : Qt::AlignLeft);
        QCOMPARE(f.qfont().pixelSize(), size); // design pixels, so text scales with the stage
    }

    void tints() {
        FakePlatform fp;
        AppState s(fp.platform());
        setupTints(s);
        QCOMPARE(s.butcolor, 0x0066FFu);
        QCOMPARE(s.whitecolor, 0xFFFFFFu);
    }

    void arialIsLiberationSans() {
        // fontconfig maps the design font to the metric-compatible Liberation Sans.
        const QFontInfo info(ui::arialFormat(20).qfont());
        // QFontInfo reports the family that was matched, not the one requested, so either name is
        // accepted.
        QVERIFY2(info.family().contains(QStringLiteral("Liberation Sans")) ||
                     info.family() == QStringLiteral("Arial"),
                 qPrintable(info.family()));
    }
};

QTEST_MAIN(TextStylesTest)
#include "text_styles_test.moc"
