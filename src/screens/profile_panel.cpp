#include "screens/profile_panel.h"

#include "screens/account_art.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// The account rows: caption on the left, field on the right, one row every 48 pixels.
constexpr int kRowTop = 244;
constexpr int kRowStep = 48;
constexpr int kRowHeight = 42;
constexpr int kCaptionX = 20;
constexpr int kCaptionW = 150;
constexpr int kFieldX = 176;
constexpr int kFieldW = 284;

int rowY(int row) {
    return kRowTop + row * kRowStep;
}

} // namespace

ProfilePanel::ProfilePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("profileTab"), parent) {
    initAccountArt();
    const ui::TextFormat captionFormat = ui::arialFormat(17, true, ui::TitleNavy);
    const ui::TextFormat fieldFormat = ui::arialFormat(21, false, Qt::black);

    ptitle = make<ui::Label>(QStringLiteral("ptitle"), 20, 12, 280, 52);
    ptitle->setFormat(ui::arialFormat(28, true, ui::TitleNavy));
    ButBack = make<ui::Button>(QStringLiteral("ButBack"), 412, 12, 52, 52);
    ButBack->setIconPath(QStringLiteral(":/ozlet/nav/back.svg"));
    ButBack->hide();

    aloader = make<ui::ImageView>(QStringLiteral("aloader"), 20, 72, 160, 160);
    aloader->setSource(accountart::noAvatar);

    const auto iconRow = [&](const QString& button, const QString& caption, const QString& icon,
                             int y, ui::Button*& b, ui::Label*& l) {
        b = make<ui::Button>(button, 200, y, 48, 48);
        b->setIconPath(icon);
        b->setIconRect(QRect(4, 4, 40, 40));
        l = make<ui::Label>(caption, 256, y, 210, 48);
        l->setFormat(ui::arialFormat(20, true, ui::BrandBlue));
    };
    iconRow(QStringLiteral("ButPAvatar"), QStringLiteral("avatarTxt"), accountart::camera, 76,
            ButPAvatar, avatarTxt);
    avatarTxt->setText(QStringLiteral("Change Picture"));
    iconRow(QStringLiteral("ButPPassword"), QStringLiteral("paswordTxt"), accountart::key, 132,
            ButPPassword, paswordTxt);
    paswordTxt->setText(QStringLiteral("Change Password"));

    const ui::TextFormat smallCaption = ui::arialFormat(16, true, ui::TitleNavy);
    encryptedTxt = make<ui::Label>(QStringLiteral("encryptedTxt"), 204, 186, 130, 22);
    encryptedTxt->setFormat(smallCaption);
    encrypted = make<ui::Label>(QStringLiteral("encrypted"), 336, 186, 120, 22);
    sharingTxt = make<ui::Label>(QStringLiteral("sharingTxt"), 204, 210, 130, 22);
    sharingTxt->setFormat(smallCaption);
    sharing = make<ui::Label>(QStringLiteral("sharing"), 336, 210, 120, 22);

    const auto inputRow = [&](const QString& caption, const QString& input, int row, ui::Label*& l,
                              ui::TextInput*& t) {
        l = make<ui::Label>(caption, kCaptionX, rowY(row), kCaptionW, kRowHeight);
        l->setFormat(captionFormat);
        t = make<ui::TextInput>(input, kFieldX, rowY(row), kFieldW, kRowHeight);
        t->setFormat(fieldFormat);
        t->setSoftKeyboard(true);
    };
    inputRow(QStringLiteral("nicknameTxt"), QStringLiteral("nickname"), 0, nicknameTxt, nickname);
    inputRow(QStringLiteral("fnameTxt"), QStringLiteral("fname"), 1, fnameTxt, fname);
    inputRow(QStringLiteral("lnameTxt"), QStringLiteral("lname"), 2, lnameTxt, lname);
    inputRow(QStringLiteral("pnumberTxt"), QStringLiteral("pnumber"), 3, pnumberTxt, pnumber);
    inputRow(QStringLiteral("mnumberTxt"), QStringLiteral("mnumber"), 4, mnumberTxt, mnumber);
    inputRow(QStringLiteral("emailTxt"), QStringLiteral("email"), 5, emailTxt, email);
    inputRow(QStringLiteral("statusTxt"), QStringLiteral("statustext"), 6, statusTxt, statustext);
    pnumber->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    mnumber->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    countryTxt =
        make<ui::Label>(QStringLiteral("countryTxt"), kCaptionX, rowY(7), kCaptionW, kRowHeight);
    countryTxt->setFormat(captionFormat);
    country =
        make<ui::Label>(QStringLiteral("country"), kFieldX, rowY(7), kFieldW - 44, kRowHeight);
    country->setFormat(fieldFormat);
    // Looks like the inputs above it, but opens the country list instead of taking typing.
    country->setAttribute(Qt::WA_TranslucentBackground, false);
    country->setAttribute(Qt::WA_NoSystemBackground, false);
    country->setStyleSheet(QStringLiteral("QLabel { background: white; border: 2px solid #9DB3C8;"
                                          " border-radius: 8px; padding-left: 8px; }"));
    countrySelect = make<ui::ImageView>(QStringLiteral("countrySelect"), kFieldX + kFieldW - 38,
                                        rowY(7) + 3, 36, 36);
    countrySelect->setSource(accountart::select);

    // Kept on the screen but never shown.
    calleridTxt =
        make<ui::Label>(QStringLiteral("calleridTxt"), kCaptionX, rowY(8), kCaptionW, kRowHeight);
    calleridTxt->setFormat(captionFormat);
    calleridTxt->hide();
    callerid =
        make<ui::TextInput>(QStringLiteral("callerid"), kFieldX, rowY(8), kFieldW, kRowHeight);
    callerid->setFormat(fieldFormat);
    callerid->hide();
    excludeTxt =
        make<ui::Label>(QStringLiteral("excludeTxt"), kCaptionX, rowY(8), kCaptionW, kRowHeight);
    excludeTxt->hide();
    cbexdir = make<ui::CheckBox>(QStringLiteral("cbexdir"), kFieldX, rowY(8), kFieldW, kRowHeight);
    cbexdir->hide();
    picklistCOUNTRY = make<ui::ComboBox>(QStringLiteral("picklistCOUNTRY"), kFieldX, rowY(7),
                                         kFieldW, kRowHeight);
    picklistCOUNTRY->hide();
    smscountry =
        make<ui::ComboBox>(QStringLiteral("smscountry"), kFieldX, rowY(7), kFieldW, kRowHeight);
    smscountry->hide();

    ButPSave = make<ui::Button>(QStringLiteral("ButPSave"), 20, 636, 214, 56);
    ui::skinButton(ButPSave);
    ButPSave->setTint(ui::BrandBlue);
    ButPSave->setFormat(ui::arialFormat(24, true, Qt::white));
    ButPCancel = make<ui::Button>(QStringLiteral("ButPCancel"), 246, 636, 214, 56);
    ui::skinButton(ButPCancel);
    ButPCancel->setFormat(ui::arialFormat(24, true, ui::BrandBlue));

    setTabOrder(nickname, fname);
    setTabOrder(fname, lname);
    setTabOrder(lname, pnumber);
    setTabOrder(pnumber, mnumber);
    setTabOrder(mnumber, email);
    setTabOrder(email, statustext);
    setFirstField(nickname);
}

} // namespace ozlet
