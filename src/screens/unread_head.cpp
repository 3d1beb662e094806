/*
 * Builds a floating head as a stack of child widgets, puts it on the stage over a white disc, and
 * turns a left-button release into the released signal. A user's head can show a picture or a
 * name; a group head gets an extra icon layer, and the presence of that layer is what isGroupHead
 * reads. Picture, name and unread number are left for the owner to fill through the public fields.
 */
#include "screens/unread_head.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QMouseEvent>
#include <QPen>

#include "screens/contact_actions_art.h"

#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_format.h"

namespace ozlet {

namespace {

constexpr int kBadge = 20;

QString art(const char* file) {
    return contactActionsArt(file);
}

} // namespace

UnreadHead::UnreadHead(const QString& name, bool group, QWidget* parent) : QWidget(parent) {
    // Comes before the first use of art(), whose pictures belong to that shared set.
    initContactActionsArt();
    setObjectName(name);
    resize(Side, Side);
    setAttribute(Qt::WA_TranslucentBackground);

    avatar = new ui::ImageView(this);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setGeometry(0, 0, Side, Side);
    // The mask: a disc of MaskRadius about the picture's centre.
    avatar->setCircular(!group);

    uname = new ui::Label(this);
    uname->setObjectName(QStringLiteral("uname"));
    uname->setGeometry(2, 2, Side - 4, Side - 4);
    uname->setFormat(ui::arialFormat(12, true, QColor(0x0B, 0x32, 0x51), Qt::AlignCenter));
    uname->setAlignment(Qt::AlignCenter);
    uname->setWordWrap(true);
    uname->hide();

    uicon = new ui::ImageView(this);
    uicon->setObjectName(QStringLiteral("uicon"));
    // The badge fills the top-right corner, from 64 - 20 = 44 to the edge; unum takes the same
    // rectangle so its number sits centred on it.
    uicon->setGeometry(Side - kBadge, 0, kBadge, kBadge);
    uicon->setSource(art("unread.svg"));
    unum = new ui::Label(this);
    unum->setObjectName(QStringLiteral("unum"));
    unum->setGeometry(Side - kBadge, 0, kBadge, kBadge);
    unum->setFormat(ui::arialFormat(11, true, Qt::white, Qt::AlignCenter));
    unum->setAlignment(Qt::AlignCenter);

    if (group) {
        avatar->hide();
        groups = new ui::ImageView(this);
        groups->setObjectName(QStringLiteral("groups"));
        groups->setGeometry(0, 0, Side, Side);
        groups->setSource(art("groups.svg"));
        // The groups icon was made last and would cover the badge. The badge is raised first and
        // the number second, which keeps the number on top.
        uicon->raise();
        unum->raise();
    }
}

void UnreadHead::placeOn(ui::Stage& stage) {
    ui::StageItem* item = stage.add(this, stage.DesignWidth, 0);
    const qreal c = Side / 2.0;
    // With c = 32 the disc starts at -2 and is 68 across, so 2 pixels show around the picture. As
    // a child of the stage item it moves and hides along with it.
    auto* disc = new QGraphicsEllipseItem(c - RingRadius, c - RingRadius, 2 * RingRadius,
                                          2 * RingRadius, item);
    disc->setBrush(Qt::white);
    disc->setPen(Qt::NoPen);
    // A child item is normally drawn over its parent; this flag puts the disc behind the head.
    disc->setFlag(QGraphicsItem::ItemStacksBehindParent);
    hide();
}

// Stands in for QWidget's default, which ignores the press; taking it is what makes the matching
// release come to this widget.
void UnreadHead::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void UnreadHead::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    Q_EMIT released();
}

} // namespace ozlet
