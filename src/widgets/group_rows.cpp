/*
 * Draws the rows of two lists, groups with a CHAT and a POST button and members with a tick box,
 * and passes selections on to the application. A press on a group row colours the button nearest
 * to it; selection then puts both buttons back and hands the press point to the list's onSelect,
 * which has to work out what was meant. A member row reports presses in its box's column alone,
 * and afterwards reads its tick back from dpglist, so the handler must change the record before it
 * returns.
 */
#include "widgets/group_rows.h"

#include <QFontMetrics>
#include <QPainter>

#include "messaging/groups.h"
#include "model/group_row_fields.h"
#include "model/member_fields.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "widgets/picker_rows.h"
#include "widgets/text_cuts.h"

namespace ozlet {

namespace {

const QString White = QStringLiteral("buttonWhite");
const QString Blue = QStringLiteral("buttonBlue");
constexpr int kButtonsX = 360;
// Halfway between the buttons: CHAT ends at 6 + 36 = 42 and POST begins at 48, so a press in the
// gap still goes to the nearer one.
constexpr int kChatBottom = 45;
// The buttons stand clear of the row's right edge, and the name clear of the buttons.
constexpr int kButtonsWidth = 105;
constexpr int kNameGap = 8;

void paintButton(QPainter& painter, const QRect& box, const QString& skin, const QString& label) {
    ui::drawSkin(painter, box, rowSkin(skin));
    paintRowText(painter, box.adjusted(12, (box.height() - 24) / 2, 0, 0), rowFont(20, true),
                 Qt::black, label);
}

} // namespace

ScrollListItemGroups::ScrollListItemGroups(int w, int h, ScrollListBase& list, int index,
                                           AppState& s, const QString& Pic, const QString& UserName,
                                           const QString& Ago, const QString& Lastmessage,
                                           const QString& Unread)
    : ScrollListRow(w, h, list, index), m_s(s),
      m_name(cutPlain(UserName, 30, QStringLiteral(" ... )"))), m_ago(Ago),
      m_count(cutEscaped(Lastmessage, 60, 160)), m_chatSkin(White), m_postSkin(White) {
    Q_UNUSED(Pic);
    Q_UNUSED(Unread);
}

void ScrollListItemGroups::paint(QPainter& painter) {
    paintRowBackground(painter, *this);
    ui::drawSkin(painter, QRectF(25, 15, 64, 64), rowSkin(QStringLiteral("groups")));
    const QFont nameFont = rowFont(26, true);
    const int nameH = rowTextHeight(nameFont);
    paintRowText(painter, nameRect(), nameFont, RowTextColor, shownName());
    // The second text has two lines, and starts 2 pixels inside the name's box to save height.
    const int secondY = 15 + nameH - 2;
    paintRowText(painter, QRect(99, secondY, kButtonsX - kNameGap - 99, height() - secondY),
                 rowFont(16), RowTextColor, secondText());
    paintButton(painter, chatRect(), m_chatSkin, QStringLiteral("CHAT"));
    paintButton(painter, postRect(), m_postSkin, QStringLiteral("POST"));
}

QRect ScrollListItemGroups::nameRect() const {
    // The width comes to 360 - 8 - 99 = 253 pixels, and shownName shortens the name to exactly
    // this, so drawing and cutting stay in step.
    return QRect(99, 15, kButtonsX - kNameGap - 99, rowTextHeight(rowFont(26, true)));
}

QString ScrollListItemGroups::shownName() const {
    // The cut name, shortened further where even that would run under the buttons.
    return QFontMetrics(rowFont(26, true)).elidedText(m_name, Qt::ElideRight, nameRect().width());
}

QRect ScrollListItemGroups::chatRect() const {
    return QRect(kButtonsX, 6, kButtonsWidth, 36);
}

QRect ScrollListItemGroups::postRect() const {
    return QRect(kButtonsX, 48, kButtonsWidth, 36);
}

void ScrollListItemGroups::setSkins(const QString& chat, const QString& post) {
    // Release and selection both reset the skins, often when they are white already; this spares
    // the row a needless repaint.
    if (m_chatSkin == chat && m_postSkin == post)
        return;
    m_chatSkin = chat;
    m_postSkin = post;
    repaint();
}

void ScrollListItemGroups::press(const RowPointer& pointer) {
    // The base class goes first, because pressPoint() is read right after it and has to be the
    // point of this press.
    ScrollListRow::press(pointer);
    const QPoint at = pressPoint();
    // The test is wider than the drawn buttons: whatever lies right of 360 colours one of them,
    // above 45 CHAT and from 45 down POST. At exactly 360 neither changes.
    if (at.x() > kButtonsX) {
        if (at.y() < kChatBottom)
            setSkins(Blue, White);
        else
            setSkins(White, Blue);
    }
}

void ScrollListItemGroups::release(const RowPointer& pointer, bool overRow) {
    ScrollListRow::release(pointer, overRow);
    // A press that ends without a selection must not leave a button looking pressed.
    setSkins(White, White);
}

void ScrollListItemGroups::selectItem() {
    setTinted(true);
    // The skins go back first: the handler may take the list down.
    setSkins(White, White);
    // The point is copied out first and the handler called last. Nothing of the row may be used
    // after that call.
    const QPoint at = pressPoint();
    // The cast holds because createRow of ScrollListGroups makes these rows and passes itself as
    // their list.
    static_cast<ScrollListGroups&>(list()).onSelect(m_s, index(), at.x(), at.y());
}

ScrollListGroups::ScrollListGroups(AppState& s, int w, int h, int itemh, const RecordList& records)
    : AppRowList(s, ListKind::Groups, w, h, itemh, records) {}

std::unique_ptr<ScrollListRow> ScrollListGroups::createRow(int index, const Record& record) {
    namespace gf = grouprowfield;
    // The five texts have the same type, so a swapped pair would compile; their order must follow
    // the constructor's.
    return std::make_unique<ScrollListItemGroups>(
        _w, _itemh, *this, index, m_s, record.str(gf::Pic), record.str(gf::UserName),
        record.str(gf::Ago), record.str(gf::Lastmessage), record.str(gf::Unread));
}

ScrollListItemGroups* ScrollListGroups::item(int index) const {
    return static_cast<ScrollListItemGroups*>(row(index));
}

ScrollListItemGroupsManage::ScrollListItemGroupsManage(int w, int h, ScrollListBase& list,
                                                       int index, AppState& s, const QString& User,
                                                       const QString& Msg, bool checked)
    : ScrollListRow(w, h, list, index), m_s(s), m_user(User), m_shownMsg(cutEscaped(Msg, 110, 300)),
      m_checked(checked) {}

void ScrollListItemGroupsManage::paint(QPainter& painter) {
    paintRowBackground(painter, *this);
    const QFont nameFont = rowFont(20, true);
    const int nameH = rowTextHeight(nameFont);
    paintRowText(painter, QRect(20, 10, width() - 20, nameH), nameFont, RowTextColor, m_user);
    // The text ends 60 pixels before the row's right edge, which leaves room for the picker box.
    paintRowText(painter, QRect(20, 10 + nameH, width() - 80, height() - 10 - nameH), rowFont(16),
                 RowTextColor, m_shownMsg, true);
    paintPickerBox(painter, width(), m_checked);
}

void ScrollListItemGroupsManage::selectItem() {
    // The tint comes before the zone test, so a hold outside the box's column still tints the row,
    // though it reports nothing.
    setTinted(true);
    const QPoint at = pressPoint();
    if (!inPickerBoxZone(at.x(), width()))
        return;
    // The handler must run before the tick is read. It may also shorten dpglist, hence the length
    // test that follows; the row's index has to mean the same contact in dpglist as in this list.
    static_cast<ScrollListGroupsManage&>(list()).onSelect(m_s, index(), at.x(), at.y());
    // The record is the one truth of the tick; the box only shows it.
    if (index() < m_s.dpglist.length()) {
        const bool ticked = m_s.dpglist.at(index()).value(memberfield::checked).toBool();
        if (ticked != m_checked) {
            m_checked = ticked;
            repaint();
        }
    }
}

ScrollListGroupsManage::ScrollListGroupsManage(AppState& s, int w, int h, int itemh,
                                               const RecordList& records)
    : AppRowList(s, ListKind::GroupsManage, w, h, itemh, records) {}

std::unique_ptr<ScrollListRow> ScrollListGroupsManage::createRow(int index, const Record& record) {
    namespace mf = memberfield;
    // The tick is a copy taken when the row is made. After that it changes in selectItem alone.
    return std::make_unique<ScrollListItemGroupsManage>(_w, _itemh, *this, index, m_s,
                                                        record.str(mf::User), record.str(mf::Msg),
                                                        record.value(mf::checked).toBool());
}

ScrollListItemGroupsManage* ScrollListGroupsManage::item(int index) const {
    return static_cast<ScrollListItemGroupsManage*>(row(index));
}

} // namespace ozlet
