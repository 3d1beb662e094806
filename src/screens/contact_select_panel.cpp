/*
 * Builds the contact actions pop-up and paints the card it stands on. The constructor registers
 * the artwork, then places the controls through two helpers: text() for a label and action() for
 * an icon with its caption. paintEvent() draws the dimmed ground, the card and the rules beneath
 * those child controls, using the same constants, so card and controls have to be moved together.
 * The names, captions and link texts are not set here, and neither are the handlers.
 */
#include "screens/contact_select_panel.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/contact_actions_art.h"

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

constexpr int kCardX = 20;
constexpr int kCardY = 70;
constexpr int kCardW = 440;
constexpr int kCardH = 650;

// The action grid: four cells a row, an icon over its caption.
constexpr int kCellW = 100;
// The icon is narrower than its cell; action() centres it with (100 - 72) / 2 = 14 pixels on each
// side.
constexpr int kIcon = 72;
// Four cells of 100 from x 40 end at 440, which leaves 20 to the card's edge at 460.
constexpr int kGridX = 40;
constexpr int kRow1Y = 400;
// An action is 72 + 4 + 40 = 116 high, so the first row ends at 516 and the second at 646, just
// above the rule at 654.
constexpr int kRow2Y = 530;

const QColor kLink(0x1E, 0x88, 0xE5);
const QColor kDanger(0xD3, 0x2F, 0x2F);

// Makes a formatted label but gives it no text; name is the widget's name, not what it shows.
ui::Label* text(ContactSelectPanel* p, const char* name, const QRect& at, int size, bool bold,
                const QColor& colour, Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter) {
    auto* l = p->make<ui::Label>(QLatin1String(name), at.x(), at.y(), at.width(), at.height());
    l->setFormat(ui::arialFormat(size, bold, colour, align));
    l->setAlignment(align);
    return l;
}

QString art(const char* file) {
    return contactActionsArt(file);
}

// One action of the grid: its icon button and its caption below.
void action(ContactSelectPanel* p, ui::Button*& icon, const char* iconName, ui::Label*& caption,
            const char* captionName, const char* picture, int column, int y) {
    // Column 2 of the first row, for example, gives cellX 240, the icon at x 254 and the caption
    // at y 400 + 72 + 4 = 476.
    const int cellX = kGridX + column * kCellW;
    // icon and caption are references to the panel's own pointers, so these assignments fill its
    // members.
    icon =
        p->make<ui::Button>(QLatin1String(iconName), cellX + (kCellW - kIcon) / 2, y, kIcon, kIcon);
    icon->setIconPath(art(picture));
    icon->setIconRect(QRect(0, 0, kIcon, kIcon));
    caption = text(p, captionName, QRect(cellX, y + kIcon + 4, kCellW, 40), 16, false, ui::BodyGrey,
                   Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
}

} // namespace

ContactSelectPanel::ContactSelectPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("contactSelectTab"), parent) {
    // Registration comes before the first art() path is handed to a control, since Qt cannot open
    // a resource that is not yet registered.
    initContactActionsArt();
    setGeometry(0, 0, 480, 800);

    closeContactsTxt = text(this, "closeContactsTxt", QRect(350, 84, 100, 40), 20, true, kLink);
    editTxt = text(this, "editTxt", QRect(30, 84, 100, 40), 20, true, kLink);

    avatar = make<ui::ImageView>(QStringLiteral("avatar"), 160, 110, 160, 160);
    avatar->setCircular(true);
    navatar = make<ui::ImageView>(QStringLiteral("navatar"), 160, 110, 160, 160);
    navatar->setCircular(true);
    navatar->setSource(QStringLiteral(":/ozlet/contacts/noavatar.svg"));
    // Both presence marks share one place at the lower right of the picture, as the two pictures
    // share theirs; the panel's user has to show one of each pair and hide the other.
    cstatus0 = make<ui::ImageView>(QStringLiteral("cstatus0"), 282, 232, 32, 32);
    cstatus0->setSource(art("offline.svg"));
    cstatus1 = make<ui::ImageView>(QStringLiteral("cstatus1"), 282, 232, 32, 32);
    cstatus1->setSource(art("online.svg"));

    userName = text(this, "userName", QRect(40, 282, 400, 36), 26, true, ui::TitleNavy);
    userRName = text(this, "userRName", QRect(40, 320, 400, 28), 18, false, ui::InfoGrey);
    userSeen = text(this, "userSeen", QRect(40, 350, 400, 26), 16, false, ui::InfoGrey);
    userID = text(this, "userID", QRect(40, 376, 400, 20), 12, false, ui::InfoGrey);
    userID->hide();

    action(this, imcontact, "imcontact", imTxt, "imTxt", "chat.svg", 0, kRow1Y);
    action(this, callcontact, "callcontact", callTxt, "callTxt", "call.svg", 1, kRow1Y);
    action(this, videocontact, "videocontact", videoTxt, "videoTxt", "video.svg", 2, kRow1Y);
    action(this, sharecontact, "sharecontact", shareTxt, "shareTxt", "sharefile.svg", 3, kRow1Y);
    action(this, location, "location", locationTxt, "locationTxt", "location.svg", 0, kRow2Y);
    action(this, audio, "audio", callMTxt, "callMTxt", "voicemsg.svg", 1, kRow2Y);
    action(this, video, "video", videoMTxt, "videoMTxt", "videomsg.svg", 2, kRow2Y);

    deleteTxt = text(this, "deleteTxt", QRect(40, 664, 400, 44), 20, true, kDanger);
    // The text links are reached by Tab like the icons.
    for (ui::Label* link : {closeContactsTxt, editTxt, deleteTxt})
        link->setTabStop(true);
}

// The rectangle is in panel coordinates and spans x 20 to 460 and y 70 to 720. It is static, so it
// can be asked for without a panel.
QRect ContactSelectPanel::cardRect() {
    return {kCardX, kCardY, kCardW, kCardH};
}

void ContactSelectPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without antialiasing the card's rounded corners would look jagged.
    p.setRenderHint(QPainter::Antialiasing);
    // The screen below stays in sight, dimmed.
    p.fillRect(rect(), QColor(0, 0, 0, 110));
    QPainterPath card;
    card.addRoundedRect(QRectF(cardRect()), 18, 18);
    p.fillPath(card, Qt::white);
    // A rule between the contact and its actions, and one above Delete.
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    // The rule lies at 400 - 14 = 386 and is inset 20 from both card edges, x 40 to 440. It
    // crosses the place of userID, which is hidden.
    p.drawLine(kCardX + 20, kRow1Y - 14, kCardX + kCardW - 20, kRow1Y - 14);
    p.drawLine(kCardX + 20, 654, kCardX + kCardW - 20, 654);
}

} // namespace ozlet
