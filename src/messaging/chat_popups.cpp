/*
 * Runs the chat's pop-ups: it wires their buttons once, slides the panels in and out, and carries
 * out what their items ask for. Smileys are added to the visible composer as text, while an
 * animated emoticon is sent at once by lending the composer its code. The message menu remembers
 * its bubble as a number in the hidden messageid label, and its handlers turn that number back
 * into a line of imMsg. The search item goes on to the server, and its answer opens as a web page.
 */
#include "messaging/chat_popups.h"

#include <QMovie>

#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "link/info_screens.h"
#include "link/url_table.h"
#include "media/drawing.h"
#include "media/location.h"
#include "media/upload.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_markup.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "model/emoticon_fields.h"
#include "net/request_slot.h"
#include "screens/contact_select_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/im_select_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/stage.h"
#include "ui/visibility.h"
#include "widgets/contact_row.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and does not
// work inside one.
static void initChatPopupResources() {
    Q_INIT_RESOURCE(chat);
}

namespace ozlet {

namespace {

// The smiley buttons' codes, sm1 to sm12.
const char* const kSmileyButtons[12] = {":)", ":(",  ":D", ":-O", ";)",  ":((",
                                        ":X", "B-)", ":I", "X(",  "(B)", "(D)"};
// Where the pop-ups stand above the composer bar.
constexpr int kBarTop = IMPanel::FrameTop + 504;

QString chatArt(const char* name) {
    initChatPopupResources();
    return QStringLiteral(":/ozlet/chat/") + QLatin1String(name) + QStringLiteral(".svg");
}

// The start position is written first, so the panel enters from there and not from where its last
// slide ended.
void slideX(AppState& s, QWidget* panel, double from, double to, int ms) {
    ui::Animator::write(panel, ui::Prop::X, from);
    s.animator->animate(panel, ui::Prop::X, to, ms);
}

void placeY(QWidget* panel, double y) {
    ui::Animator::write(panel, ui::Prop::Y, y);
}

// The button is also the connection's context, so the handler goes when the button does. The icon
// is 36 high and centred: a button 60 high puts it at y 12.
void item(ui::Button* b, const char* art, const QString& caption, std::function<void()> run) {
    b->setIconPath(chatArt(art));
    b->setIconRect(QRect(8, (b->height() - 36) / 2, 36, 36));
    b->setCaption(caption);
    b->setFormat(ui::arialFormat(20, false, Qt::white, Qt::AlignLeft | Qt::AlignVCenter));
    QObject::connect(b, &ui::Button::released, b, std::move(run));
}

// Icon and caption are separate labels, so both get the same handler and a press on either runs
// the item.
void menuItem(ui::Label* icon, ui::Label* text, const char* art, const QString& caption,
              std::function<void()> run) {
    icon->setPixmap(QIcon(chatArt(art)).pixmap(36, 36));
    text->setText(caption);
    text->setFormat(ui::arialFormat(22, false, Qt::white, Qt::AlignLeft | Qt::AlignVCenter));
    QObject::connect(icon, &ui::Label::pressed, icon, run);
    QObject::connect(text, &ui::Label::pressed, text, run);
}

// Sends a text from the visible screens as a whole message, each field getting its text back.
void sendFromVisibleScreens(AppState& s, const QString& text, bool chatBubble) {
    if (ui::isShown(s.IMTab)) {
        // The text travels through the composer, so a half-typed message is set aside first and
        // put back once the send has run.
        const QString kept = s.IMTab->IMmsg->text();
        s.IMTab->IMmsg->setText(text);
        sendim(s, chatBubble);
        s.IMTab->IMmsg->setText(kept);
        changeListener(s);
    }
    const struct {
        QWidget* panel;
        void (*send)(AppState&);
    } groups[] = {{s.groupPostTab, sendpostgroups}, {s.groupChatTab, sendconchat}};
    // Each visible group screen sends, so two visible ones send twice. Their fields are reached by
    // name and through the "text" property, which spares this code their widget types.
    for (const auto& g : groups) {
        if (!ui::isShown(g.panel))
            continue;
        QWidget* field = ui::controlNamed(g.panel, QStringLiteral("msg"));
        const QString kept = field != nullptr ? field->property("text").toString() : QString();
        if (field != nullptr)
            field->setProperty("text", text);
        g.send(s);
        if (field != nullptr)
            field->setProperty("text", kept);
    }
}

void clearChatFocus(AppState& s) {
    if (s.IMTab != nullptr)
        s.IMTab->IMmsg->clearFocus();
}

} // namespace

// Run this once after the panels exist: a panel that is null is skipped, and a second run would
// connect the handlers again, so that one release would act twice.
void setupChatPopups(AppState& s) {
    if (SharingSelectPanel* p = s.sharingSelectTab) {
        item(p->slocation, "location", fixedtext::chatShareLocation,
             [&s] { mouseUPHandlerLocationCS(s); });
        item(p->scall, "call", fixedtext::chatShareCall, [&s] { mouseUPHandlerCallCS(s); });
        item(p->svideo, "video", fixedtext::chatShareVideo, [&s] { mouseUPHandlerVideoCS(s); });
        item(p->svmessage, "video", QString(), [&s] { mouseUPHandlerVMessageCS(s); });
        item(p->samessage, "call", QString(), [&s] { mouseUPHandlerAMessageCS(s); });
        item(p->ssmiley, "location", QString(), [&s] { opensmileyselect(s); });
        // The handler asks for the opposite of the present state: a hidden mediaSub is to be
        // shown, a shown one hidden.
        item(p->smedia, "gallery", QString(),
             [&s] { opensharingmediaselect(s, s.sharingSelectTab->mediaSub->isHidden()); });
    }
    if (MediaPopupPanel* p = s.mediaPopupTab) {
        item(p->mpicture, "gallery", fixedtext::chatMediaPicture, [&s] { sendimfile(s); });
        item(p->mcamera, "camera", fixedtext::chatMediaCamera,
             [&s] { takeimmedia(s, QStringLiteral("IMAGE")); });
        item(p->mvideo, "filmroll", fixedtext::chatMediaVideo, [&s] { getvideotosend(s); });
        item(p->mrecord, "video", fixedtext::chatMediaRecord,
             [&s] { takeimmedia(s, QStringLiteral("VIDEO")); });
        item(p->mdraw, "draw", fixedtext::chatMediaDraw,
             [&s] { opendrawing(s, QStringLiteral("IM")); });
    }
    if (SmileyPanel* p = s.smileyTab)
        setupEmoticonButtons(s, p->sm, p->ani);
    if (ImSelectPanel* p = s.imSelectTab) {
        menuItem(p->isearch, p->searchTxt, "search", fixedtext::chatMenuSearch,
                 [&s] { mouseDownHandlerIMSelSearch(s); });
        menuItem(p->idelete, p->deleteTxt, "delete", fixedtext::chatMenuDelete,
                 [&s] { mouseDownHandlerIMSelDelete(s); });
        menuItem(p->ideleteAll, p->deleteAllTxt, "deleteall", fixedtext::chatMenuDeleteAll,
                 [&s] { mouseDownHandlerIMSelDeleteAll(s); });
        p->closeTxt->setText(fixedtext::chatMenuClose);
        QObject::connect(p->closeTxt, &ui::Label::pressed, p,
                         [&s] { mouseDownHandlerIMSelClose(s); });
    }
}

void setupEmoticonButtons(AppState& s, const std::array<ui::Button*, 12>& smileys,
                          const std::array<ui::Button*, 10>& animations) {
    // The position in the array decides the code: button 0 inserts ":)", button 11 "(D)". A null
    // entry is skipped without shifting the others.
    for (size_t i = 0; i < smileys.size(); ++i) {
        ui::Button* b = smileys[i];
        if (b == nullptr)
            continue;
        const QString code = QString::fromLatin1(kSmileyButtons[i]);
        QString picture;
        // The picture comes from the same table that loadsmileys copies, matched by code and not
        // by position. A code that is not in the table leaves the picture name empty, but its
        // button still inserts the code.
        for (const SmileyCode& c : kSmileys)
            if (code == QLatin1String(c.code))
                picture = QLatin1String(c.image);
        b->setSkins(contactSkin(picture));
        b->setToolTip(code);
        QObject::connect(b, &ui::Button::released, b, [&s, code] { smileyinsert(s, code); });
    }
    for (size_t i = 0; i < animations.size(); ++i) {
        ui::Button* b = animations[i];
        if (b == nullptr)
            continue;
        // One digit after ":ani000" gives the four digits of the code because the array holds ten
        // buttons, 0 to 9. The voice bubbles' animation, row 10, has no button.
        const QString code = QStringLiteral(":ani000") + QString::number(i);
        b->setSkins(QStringLiteral(":/ozlet/contacts/ani%1.svg").arg(i));
        QObject::connect(b, &ui::Button::released, b, [&s, code] { animatedinsert(s, code); });
    }
}

void loadsmileys(AppState& s) {
    // Emptied first, so that a second load does not double the rows.
    s.dpsmiley.clear();
    for (const SmileyCode& c : kSmileys) {
        Record row;
        row.set(emoticonfield::Code, QString::fromLatin1(c.code));
        row.set(emoticonfield::Image, QString::fromLatin1(c.image));
        s.dpsmiley.append(row);
    }
}

// Fills dpanimote with one row per animation, the code and its number, and makes one QMovie for
// each when the chat screen exists. The flag set at the end turns later calls into no-ops, so the
// movies are not built twice.
void loadanimotes(AppState& s) {
    if (s.animotesloaded)
        return;
    initChatPopupResources();
    s.dpanimote.clear();
    for (int i = 0; i < kAnimationCount; ++i) {
        Record row;
        row.set(emoticonfield::Code, animationCode(i));
        row.set(emoticonfield::Image, QString::number(i));
        s.dpanimote.append(row);
        if (s.IMTab == nullptr)
            continue; // no screen to show them on
        // The chat screen is the parent, so it owns the movie and deletes it.
        auto* movie =
            new QMovie(QStringLiteral(":/ozlet/chat/ani%1.gif").arg(i), QByteArray(), s.IMTab);
        movie->setCacheMode(QMovie::CacheAll);
        // Loads the first frame, so there is a picture to draw before the movie is started.
        movie->jumpToFrame(0);
        // The holder is looked up at each frame and not captured, because gifHolder may name
        // another widget, or none, by the time the frame comes.
        QObject::connect(movie, &QMovie::frameChanged, movie, [&s, i] {
            if (s.gifHolder[i] != nullptr)
                s.gifHolder[i]->update();
        });
        s.gifPlayer[i] = movie;
    }
    s.animotesloaded = true;
}

void opensharingselect(AppState& s) {
    SharingSelectPanel* p = s.sharingSelectTab;
    if (p == nullptr)
        return;
    // The submenu and the media pop-up close on either path, whether this call opens the panel or
    // shuts it.
    ui::hide(p->mediaSub);
    ui::hide(s.mediaPopupTab);
    if (ui::isShown(p)) {
        ui::hide(p);
        return;
    }
    // Reached only when the panel is opening; the return above leaves the key alone on closing.
    if (QWidget* key = ui::controlNamed(s.contactSelectTab, QStringLiteral("userID")))
        key->setProperty("text", getuserid(s, s.wuser));
    // Placed by its bottom edge, 8 above the bar: a panel 100 high stands at kBarTop - 108.
    placeY(p, kBarTop - p->height() - 8);
    ui::show(p);
    ui::raise(p);
    // Starts one panel width left of the screen, fully out of sight, and stops 12 from the edge.
    slideX(s, p, -p->width(), 12, 1000);
}

void opensharingmediaselect(AppState& s, bool mvis) {
    SharingSelectPanel* p = s.sharingSelectTab;
    if (p == nullptr)
        return;
    ui::hide(s.smileyTab);
    ui::setShown(p->mediaSub, mvis);
}

void openmediapopup(AppState& s) {
    MediaPopupPanel* p = s.mediaPopupTab;
    if (p == nullptr)
        return;
    ui::hide(s.sharingSelectTab);
    ui::hide(s.smileyTab);
    if (ui::isShown(p)) {
        ui::hide(p);
        return;
    }
    placeY(p, 390);
    ui::show(p);
    ui::raise(p);
    slideX(s, p, 0, 230, 1000);
}

// The panel's own visibility decides: shown, it only closes; hidden, it closes the other two
// pop-ups, takes the focus from the composer and slides in. The sharing panel's submenu closes in
// both cases.
void opensmileyselect(AppState& s, bool svis) {
    Q_UNUSED(svis); // toggles whatever it is told
    SmileyPanel* p = s.smileyTab;
    if (p == nullptr)
        return;
    if (s.sharingSelectTab != nullptr)
        ui::hide(s.sharingSelectTab->mediaSub);
    if (ui::isShown(p)) {
        ui::hide(p);
        return;
    }
    ui::hide(s.sharingSelectTab);
    ui::hide(s.mediaPopupTab);
    clearChatFocus(s);
    placeY(p, kBarTop - p->height() - 6);
    ui::show(p);
    ui::raise(p);
    // Ends with its right edge at 480, whatever the panel's width.
    slideX(s, p, 100, 480 - p->width(), 100);
}

void openimpopup(AppState& s, qint32 i, double mx, double my) {
    ImSelectPanel* p = s.imSelectTab;
    if (p == nullptr)
        return;
    // Stored before the visibility test, so the label names the bubble touched last even when this
    // call closes the menu.
    p->messageid->setText(QString::number(i));
    if (ui::isShown(p)) {
        ui::hide(p);
        return;
    }
    // The menu opens at the finger unless it would pass 800. With a height of 200, a touch at 500
    // ends at 700 and stays, while one at 650 would end at 850 and moves the menu to 390.
    placeY(p, my + p->height() > 800 ? 390 : my);
    ui::show(p);
    ui::raise(p);
    // The menu takes the side away from the finger: a touch left of 240 brings it to the right
    // edge, any other to x 20.
    if (mx < 240)
        slideX(s, p, 480, 480 - p->width(), 1000);
    else
        slideX(s, p, 0, 20, 1000);
}

// The code goes to the end of the text with a blank on both sides, so it stays apart from the
// words next to it: "hi" becomes "hi :) ". The one-to-one chat goes first and ends the call;
// otherwise each visible group field gets the code.
void smileyinsert(AppState& s, const QString& code) {
    const QString add = QLatin1Char(' ') + code + QLatin1Char(' ');
    if (ui::isShown(s.IMTab)) {
        s.IMTab->IMmsg->setText(s.IMTab->IMmsg->text() + add);
        changeListener(s);
        msgFocusOut(s);
        return;
    }
    for (QWidget* panel :
         {static_cast<QWidget*>(s.groupPostTab), static_cast<QWidget*>(s.groupChatTab)}) {
        if (!ui::isShown(panel))
            continue;
        if (QWidget* field = ui::controlNamed(panel, QStringLiteral("msg")))
            field->setProperty("text", field->property("text").toString() + add);
    }
}

void animatedinsert(AppState& s, const QString& code) {
    // A peer's version has to be above 5231: 5232 gets the animation, while 5231 or an unknown
    // version, taken as -1, brings the update prompt. A visible group screen skips the test, as it
    // has no single peer to ask about.
    if (userVersionNumber(s, s.wuser).value_or(-1) > 5231 || ui::isShown(s.groupPostTab) ||
        ui::isShown(s.groupChatTab)) {
        sendFromVisibleScreens(s, code, true);
    } else {
        clearChatFocus(s);
        MessageMarkup box;
        box.text = s.wuser + fixedtext::chatAnimatedUpdate + s.wuser + QStringLiteral("?");
        box.title = fixedtext::chatUpdateTitle;
        box.button = s.cancel;
        box.link = QStringLiteral("");
        // The message box carries its action as a name; this one stands for sendupdaterequest
        // below.
        box.icall = QStringLiteral("sendupdaterequest");
        box.hasMarkup = true;
        showmsg(s, box);
    }
    ui::hide(s.smileyTab);
}

void sendupdaterequest(AppState& s) {
    clearChatFocus(s);
    sendFromVisibleScreens(s, fixedtext::chatAnimatedUpdateRequest, false);
}

namespace {

// The bubble the menu belongs to, from its hidden index.
qint32 menuBubble(const AppState& s) {
    // Bubbles count from 1 and imMsg from 0, so callers subtract one. An empty label or a missing
    // panel gives 0, which becomes index -1, and value() answers that with an empty line.
    return s.imSelectTab != nullptr ? s.imSelectTab->messageid->text().toInt() : 0;
}

} // namespace

void mouseDownHandlerIMSelSearch(AppState& s) {
    ui::hide(s.imSelectTab);
    const QString line = s.imMsg.value(menuBubble(s) - 1);
    // The first ") " ends the date, so only the message is searched for: "anna: (at 3-MAY-24 9:05)
    // hello" gives "hello". A later ") " inside the message stays, and a line without one sends
    // nothing.
    const qsizetype cut = line.indexOf(QLatin1String(") "));
    const QString text = cut >= 0 ? line.mid(cut + 2) : QString();
    if (text.isEmpty())
        return;
    // Asked for before the request goes out, because gotimsearch puts the position into the
    // address that comes back.
    updatemylocation(s);
    displaytoast(s, fixedtext::chatDiscovering, QStringLiteral("VS"));
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("m"), text);
    vars.set(QStringLiteral("lang"), s.language);
    sendFresh(
        s.platform.network, s.homeurls + QStringLiteral("search/getinfo.php"), Method::Post, vars,
        [&s](const QString& answer) { gotimsearch(s, answer); },
        [&s](TransportError) { imsearchError(s); }, securePort(s, &LinkState::homeurls));
}

// The answer is an address template. Blanks and line ends behind it are cut, then "%1" and "%2"
// take my_lat and my_long as they are when the answer arrives.
void gotimsearch(AppState& s, const QString& answer) {
    QString url = answer;
    while (!url.isEmpty() && url.back().isSpace())
        url.chop(1);
    url.replace(QLatin1String("%1"), s.my_lat);
    url.replace(QLatin1String("%2"), s.my_long);
    // Only a web address from the answer opens; anything else counts as no answer.
    const QString scheme = QUrl(url).scheme().toLower();
    if (url.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        imsearchError(s);
        return;
    }
    openwebview(s, url);
}

void imsearchError(AppState& s) {
    showmsg(s, fixedtext::chatNoInformation, QStringLiteral("0"),
            fixedtext::chatNoInformationTitle);
}

void mouseDownHandlerIMSelDelete(AppState& s) {
    ui::hide(s.imSelectTab);
    if (!s.netconnected) {
        showmsg(s, fixedtext::chatDeleteOffline);
        return;
    }
    const qint32 i = menuBubble(s);
    const QString line = s.imMsg.value(i - 1);
    // A bubble whose line cannot be found gives an empty string, and nothing is deleted.
    if (!line.isEmpty())
        deletemsgIM(s, line, 0, 0, i);
}

void mouseDownHandlerIMSelDeleteAll(AppState& s) {
    ui::hide(s.imSelectTab);
    if (!s.netconnected) {
        showmsg(s, fixedtext::chatDeleteOffline);
        return;
    }
    // deleteim is handed only the state, so the open chat's peer is put into rwuser before the
    // call.
    s.rwuser = s.wuser;
    deleteim(s);
    if (s.IMTab != nullptr)
        s.IMTab->IMunread->setText(QStringLiteral(""));
    // Comes after the deletion, so the open chat starts again with a fresh column.
    newChatColumn(s);
}

void mouseDownHandlerIMSelClose(AppState& s) {
    ui::hide(s.imSelectTab);
}

} // namespace ozlet
