/*
 * Builds the settings sheet from repeated row patterns and paints its background and dividing
 * lines. Small lambdas in the constructor create the on/off rows, the number rows and the bottom
 * buttons, and store each new control in the member passed by reference. The lines are not
 * widgets: paintEvent draws them at fixed heights that match the gaps between rows, so moving a
 * row means changing the line table too. Values set here are only what the sheet shows at the
 * start.
 */
#include "screens/options_panel.h"

#include <QPainter>

#include "screens/account_art.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// The marks end at 392 + 68 = 460, the same right edge as the delete button (350 + 110) and the
// number fields (360 + 100).
constexpr int kMarkX = 392;
constexpr int kMarkW = 68;
constexpr int kMarkH = 36;

// Lines drawn under these rows of the sheet.
constexpr int kRuleYs[] = {108, 160, 322, 374, 426, 530};

// kRule colours the thin lines in paintEvent, kSection the two small group headings.
const QColor kRule(0xD9, 0xE4, 0xEF);
const QColor kSection(0x5A, 0x6B, 0x7D);

} // namespace

OptionsPanel::OptionsPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("optionsTab"), ui::Stage::DesignWidth, SheetHeight, parent) {
    // Kept ahead of the setSource calls below, which take their pictures from accountart.
    initAccountArt();
    const ui::TextFormat rowFormat = ui::arialFormat(20, true, ui::TitleNavy);
    const ui::TextFormat sectionFormat = ui::arialFormat(16, true, kSection);

    coTitle = make<ui::Label>(QStringLiteral("coTitle"), 20, 10, 300, 48);
    coTitle->setFormat(ui::arialFormat(28, true, ui::TitleNavy));

    LanguageCap = make<ui::Label>(QStringLiteral("LanguageCap"), 20, 60, 240, 48);
    LanguageCap->setFormat(rowFormat);
    LanguageTxt = make<ui::Label>(QStringLiteral("LanguageTxt"), 290, 60, 120, 48);
    LanguageTxt->setFormat(ui::arialFormat(22, true, ui::BrandBlue, Qt::AlignRight));
    LanguageTxt->setText(QStringLiteral("EN"));
    LanguageSelect = make<ui::ImageView>(QStringLiteral("LanguageSelect"), 420, 66, 36, 36);
    LanguageSelect->setSource(accountart::select);

    DelIMFilesCap = make<ui::Label>(QStringLiteral("DelIMFilesCap"), 20, 112, 320, 48);
    DelIMFilesCap->setFormat(rowFormat);
    optionsDeleteIM = make<ui::Button>(QStringLiteral("optionsDeleteIM"), 350, 116, 110, 40);
    ui::skinButton(optionsDeleteIM);
    optionsDeleteIM->setTint(QColor(0xE0, 0x24, 0x24));
    optionsDeleteIM->setFormat(ui::arialFormat(20, true, Qt::white));

    // A caption with its pair of marks; the layout shows the start-up values.
    const auto toggleRow = [&](const QString& caption, const QString& on, const QString& off, int y,
                               bool shownOn, ui::Label*& l, ui::ImageView*& markOn,
                               ui::ImageView*& markOff) {
        // The control parameters are references to member pointers, so assigning here fills the
        // panel's fields. For the ring row, y 194 puts the caption at 194 to 238 and the marks at
        // 198 to 234, centred in it.
        l = make<ui::Label>(caption, 20, y, 340, 44);
        l->setFormat(rowFormat);
        markOn = make<ui::ImageView>(on, kMarkX, y + 4, kMarkW, kMarkH);
        markOn->setSource(accountart::markOn);
        markOff = make<ui::ImageView>(off, kMarkX, y + 4, kMarkW, kMarkH);
        markOff->setSource(accountart::markOff);
        // Both marks occupy the same rectangle, so exactly one may be visible. Code that switches
        // a setting later has to change both; ringOn, for example, starts shown and ringOff
        // hidden.
        markOn->setVisible(shownOn);
        markOff->setVisible(!shownOn);
    };

    IncomingCallCap = make<ui::Label>(QStringLiteral("IncomingCallCap"), 20, 168, 440, 26);
    IncomingCallCap->setFormat(sectionFormat);
    toggleRow(QStringLiteral("RingCap"), QStringLiteral("ringOn"), QStringLiteral("ringOff"), 194,
              true, RingCap, ringOn, ringOff);
    IncomingIMCap = make<ui::Label>(QStringLiteral("IncomingIMCap"), 20, 246, 440, 26);
    IncomingIMCap->setFormat(sectionFormat);
    toggleRow(QStringLiteral("IMCap"), QStringLiteral("IMsoundOn"), QStringLiteral("IMsoundOff"),
              272, true, IMCap, IMsoundOn, IMsoundOff);
    toggleRow(QStringLiteral("keyboardCap"), QStringLiteral("keyboardOn"),
              QStringLiteral("keyboardOff"), 326, false, keyboardCap, keyboardOn, keyboardOff);
    // Set here because toggleRow uses its caption argument as the object name and gives the label
    // no text.
    keyboardCap->setText(QStringLiteral("Private Keyboard"));
    toggleRow(QStringLiteral("LoactoinCap"), QStringLiteral("locationOn"),
              QStringLiteral("locationOff"), 378, false, LoactoinCap, locationOn, locationOff);
    LoactoinCap->setText(QStringLiteral("Location Update"));

    const auto intervalRow = [&](const QString& caption, const QString& input, int y,
                                 const QString& start, ui::Label*& l, ui::TextInput*& t) {
        // Like toggleRow, this fills the caller's fields through references. The 40-pixel input
        // sits 2 pixels down, which centres it beside the 44-pixel caption.
        l = make<ui::Label>(caption, 20, y, 330, 44);
        l->setFormat(rowFormat);
        t = make<ui::TextInput>(input, 360, y + 2, 100, 40);
        t->setFormat(ui::arialFormat(22, true, Qt::black, Qt::AlignRight));
        // Asks an on-screen keyboard for digits; it is a hint and does not filter what the field
        // accepts.
        t->setInputMethodHints(Qt::ImhDigitsOnly);
        t->setText(start);
    };
    intervalRow(QStringLiteral("ActivityCap"), QStringLiteral("activityint"), 432,
                QStringLiteral("30"), ActivityCap, activityint);
    intervalRow(QStringLiteral("StatusCap"), QStringLiteral("statusint"), 484, QStringLiteral("60"),
                StatusCap, statusint);

    const auto button = [&](const QString& name, int x, ui::Button*& b) {
        // The caller gives only x. Steps of 152 leave 16 pixels between the 136-wide buttons: 20,
        // 172 and 324, with the last ending at 460.
        b = make<ui::Button>(name, x, 552, 136, 60);
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(22, true, ui::BrandBlue));
    };
    button(QStringLiteral("optionsSave"), 20, optionsSave);
    // Has to follow the button call, which creates optionsSave and gives it a blue caption. The
    // white format replaces that, since blue on the blue tint could not be read.
    optionsSave->setTint(ui::BrandBlue);
    optionsSave->setFormat(ui::arialFormat(22, true, Qt::white));
    button(QStringLiteral("optionsClose"), 172, optionsClose);
    button(QStringLiteral("optionsLogout"), 324, optionsLogout);
    optionsLogout->setCaption(QStringLiteral("Logout"));

    setTabOrder(activityint, statusint);
}

void OptionsPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The base class's painting is not called, so the sheet has to fill its own background first.
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(ui::BrandBlue, 3));
    // A 3-pixel pen centred on y 1 covers rows 0 to 2, so the whole blue edge stays inside the
    // sheet.
    p.drawLine(0, 1, width(), 1);
    p.setPen(QPen(kRule, 1));
    // Children are drawn over these lines, so each height falls in a gap: 108 is just past the
    // language row (60 + 48) and before the next row at 112.
    for (int y : kRuleYs)
        p.drawLine(20, y, width() - 20, y);
}

} // namespace ozlet
