#include "screens/register_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// A plain filled strip: the rules and the mode choice's ground and highlight.
QWidget* strip(ui::ScreenPanel* panel, const QString& name, const QRect& r, const QColor& c) {
    auto* w = panel->make<QWidget>(name, r.x(), r.y(), r.width(), r.height());
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                         .arg(c.name(QColor::HexArgb))
                         .arg(r.height() > 4 ? 8 : 0));
    return w;
}

ui::Label* caption(ui::ScreenPanel* panel, const QString& name, int y) {
    auto* label = panel->make<ui::Label>(name, 40, y, 400, 34);
    label->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    return label;
}

ui::TextInput* input(ui::ScreenPanel* panel, const QString& name, int y) {
    auto* field = panel->make<ui::TextInput>(name, 40, y, 400, 64);
    field->setFormat(ui::arialFormat(30, true, Qt::black));
    field->setSoftKeyboard(true);
    return field;
}

} // namespace

RegisterPanel::RegisterPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("RegisterTab"), parent) {
    aboutTitleTxt = make<ui::Label>(QStringLiteral("aboutTitleTxt"), 30, 12, 420, 24);
    aboutTitleTxt->setFormat(ui::arialFormat(18, true, ui::TitleNavy, Qt::AlignHCenter));

    rtitle = make<ui::Label>(QStringLiteral("rtitle"), 30, 36, 420, 44);
    rtitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));
    whiteline = strip(this, QStringLiteral("whiteline"), {40, 86, 400, 2}, Qt::white);

    rusernameTxt = caption(this, QStringLiteral("rusernameTxt"), 98);
    rusername = input(this, QStringLiteral("rusername"), 134);
    rusername->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);

    rpasswordTxt = caption(this, QStringLiteral("rpasswordTxt"), 208);
    rpassword = input(this, QStringLiteral("rpassword"), 244);
    rpassword->setMasked(true);

    actCode2Txt = caption(this, QStringLiteral("actCode2Txt"), 318);
    actCode2Txt->setText(QStringLiteral("Email Address:"));
    remail = input(this, QStringLiteral("remail"), 354);
    remail->setFormat(ui::arialFormat(26, true, Qt::black));
    remail->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    actCodeTxt = caption(this, QStringLiteral("actCodeTxt"), 428);
    rnumber = input(this, QStringLiteral("rnumber"), 464);
    rnumber->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    // The nickname row: hidden, nothing shows it.
    rnnameTxt = caption(this, QStringLiteral("rnnameTxt"), 428);
    rnnameTxt->hide();
    rnickname = input(this, QStringLiteral("rnickname"), 464);
    rnickname->hide();

    actline = strip(this, QStringLiteral("actline"), {40, 540, 400, 1}, QColor(0x9D, 0xB3, 0xC8));

    licenseTxt = make<ui::Label>(QStringLiteral("licenseTxt"), 40, 548, 400, 28);
    licenseTxt->setFormat(ui::arialFormat(18, false, ui::TitleNavy, Qt::AlignHCenter));
    licenseTxt->setText(QStringLiteral("By registering you accept the"));
    license2Txt = make<ui::Label>(QStringLiteral("license2Txt"), 40, 576, 400, 30);
    license2Txt->setFormat(ui::arialFormat(20, true, ui::BrandBlue, Qt::AlignHCenter));
    QFont link = license2Txt->font();
    link.setUnderline(true);
    license2Txt->setFont(link);
    license2Txt->setText(QStringLiteral("End User License Agreement"));
    for (ui::Label* l : {licenseTxt, license2Txt})
        l->setCursor(Qt::PointingHandCursor);

    ButRRegister = make<ui::Button>(QStringLiteral("ButRRegister"), 40, 616, 400, 72);
    ui::skinButton(ButRRegister);
    ButRRegister->setTint(ui::BrandBlue);
    ButRRegister->setFormat(ui::arialFormat(26, true, Qt::white));

    ButRCancel = make<ui::Button>(QStringLiteral("ButRCancel"), 40, 704, 400, 72);
    ui::skinButton(ButRCancel);
    ButRCancel->setFormat(ui::arialFormat(26, true, ui::BrandBlue));

    // The SMS mode's controls, over the e-mail row; the e-mail mode hides them.
    regselbg =
        strip(this, QStringLiteral("regselbg"), {40, 318, 400, 34}, QColor(0xDD, 0xE8, 0xF3));
    actSelect = strip(this, QStringLiteral("actSelect"), {40, 318, 200, 34}, ui::BrandBlue);
    remailTxt = make<ui::Label>(QStringLiteral("remailTxt"), 40, 318, 200, 34);
    remailTxt->setFormat(ui::arialFormat(20, true, ui::TitleNavy, Qt::AlignHCenter));
    rsmsTxt = make<ui::Label>(QStringLiteral("rsmsTxt"), 240, 318, 200, 34);
    rsmsTxt->setFormat(ui::arialFormat(20, true, ui::TitleNavy, Qt::AlignHCenter));
    rsmsTxt->setText(QStringLiteral("SMS:"));
    carrier = make<ui::Label>(QStringLiteral("carrier"), 40, 354, 340, 64);
    carrier->setFormat(ui::arialFormat(24, false, Qt::black));
    carrierSelect = make<ui::Label>(QStringLiteral("carrierSelect"), 380, 354, 60, 64);
    carrierSelect->setFormat(ui::arialFormat(24, true, ui::BrandBlue, Qt::AlignHCenter));
    carrierSelect->setText(QStringLiteral("\u25BC"));
    for (QWidget* w :
         {regselbg, actSelect, static_cast<QWidget*>(remailTxt), static_cast<QWidget*>(rsmsTxt),
          static_cast<QWidget*>(carrier), static_cast<QWidget*>(carrierSelect)})
        w->hide();

    setTabOrder(rusername, rpassword);
    setTabOrder(rpassword, remail);
    setTabOrder(remail, rnumber);
    setFirstField(rusername);
}

} // namespace ozlet
