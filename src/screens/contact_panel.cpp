#include "screens/contact_panel.h"

#include <QPainter>

#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_format.h"

static void initContactScreenResources() {
    Q_INIT_RESOURCE(contacts_screen);
}

namespace ozlet {

namespace {

const QColor BandColor(0xF1, 0xF4, 0xF8);
const QColor BandLine(0xD5, 0xDC, 0xE4);

QString art(const char* name) {
    static const bool registered = [] {
        initContactScreenResources();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/ozlet/contacts_screen/") + QLatin1String(name) +
           QStringLiteral(".svg");
}

} // namespace

ContactPanel::ContactPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("contactTab"), parent) {
    // Behind the labels, so it slides under them.
    actSelect =
        make<ui::ImageView>(QStringLiteral("actSelect"), ContactsX, TabTop, TabWidth, TabHeight);
    actSelect->setSource(art("buttonBlue"));

    const ui::TextFormat tab = ui::arialFormat(18, true, Qt::black, Qt::AlignCenter);
    recents = make<ui::Label>(QStringLiteral("recents"), RecentsX, TabTop, TabWidth, TabHeight);
    contacts = make<ui::Label>(QStringLiteral("contacts"), ContactsX, TabTop, TabWidth, TabHeight);
    phone = make<ui::Label>(QStringLiteral("phone"), PhoneX, TabTop, TabWidth, TabHeight);
    // The keyboard reaches the tabs too: Tab stops on each, Space or Enter chooses it.
    for (ui::Label* l : {recents, contacts, phone}) {
        l->setFormat(tab);
        l->setTabStop(true);
    }

    // At the band's right end, beside the last tab.
    Refresh = make<ui::ImageView>(QStringLiteral("Refresh"), PhoneX + TabWidth, TabTop,
                                  480 - PhoneX - TabWidth, TabHeight);
    Refresh->setSource(art("refresh"));
    Refresh->setFit(ui::ImageView::Fit::Contain);

    clist = make<ui::ListView>(QStringLiteral("clist"), 0, ListTop, 480, ListHeight);
    clist->hide();
    // The title bar names the screen; the own name would have no room beside the tabs.
    cuser = make<ui::Label>(QStringLiteral("cuser"), 0, ListTop, 480, 30);
    cuser->hide();
    ozletSphere = make<ui::ImageView>(QStringLiteral("ozletSphere"), 208, 360, 64, 64);
    ozletSphere->setSource(art("sphereIcon"));
    ozletSphere->hide();
}

void ContactPanel::paintEvent(QPaintEvent* event) {
    ui::ScreenPanel::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, TabTop, 480, TabHeight), BandColor);
    p.fillRect(QRect(0, ListTop - 1, 480, 1), BandLine);
    // The list band stays white where the list has no rows.
    p.fillRect(QRect(0, ListTop, 480, ListHeight), Qt::white);
}

} // namespace ozlet
