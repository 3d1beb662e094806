#include "screens/password_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

PasswordPanel::PasswordPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("passwordTab"), parent) {
    setBackground(Qt::white);
    const ui::TextFormat captionFormat = ui::arialFormat(22, true, ui::TitleNavy);

    TitleTxt = make<ui::Label>(QStringLiteral("TitleTxt"), 30, 64, 420, 48);
    TitleTxt->setFormat(ui::arialFormat(28, true, ui::TitleNavy, Qt::AlignHCenter));
    TitleTxt->setText(QStringLiteral("Change Password"));

    const auto row = [&](const QString& caption, const QString& text, const QString& input, int y,
                         ui::Label*& l, ui::TextInput*& t) {
        l = make<ui::Label>(caption, 40, y, 400, 34);
        l->setFormat(captionFormat);
        l->setText(text);
        t = make<ui::TextInput>(input, 40, y + 36, 400, 60);
        t->setFormat(ui::arialFormat(26, false, Qt::black));
        t->setMasked(true);
        t->setSoftKeyboard(true);
    };
    row(QStringLiteral("cpasswordTxt"), QStringLiteral("Current Password:"),
        QStringLiteral("cpassword"), 148, cpasswordTxt, cpassword);
    row(QStringLiteral("npasswordTxt"), QStringLiteral("New Password:"),
        QStringLiteral("npassword"), 266, npasswordTxt, npassword);
    row(QStringLiteral("rpasswordTxt"), QStringLiteral("Repeat New Password:"),
        QStringLiteral("rpassword"), 384, rpasswordTxt, rpassword);

    saveBut = make<ui::Button>(QStringLiteral("saveBut"), 40, 528, 400, 68);
    ui::skinButton(saveBut);
    saveBut->setTint(ui::BrandBlue);
    saveBut->setFormat(ui::arialFormat(26, true, Qt::white));
    saveBut->setCaption(QStringLiteral("Save"));
    cancelBut = make<ui::Button>(QStringLiteral("cancelBut"), 40, 612, 400, 68);
    ui::skinButton(cancelBut);
    cancelBut->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
    cancelBut->setCaption(QStringLiteral("Cancel"));

    setTabOrder(cpassword, npassword);
    setTabOrder(npassword, rpassword);
    setFirstField(cpassword);
}

} // namespace ozlet
