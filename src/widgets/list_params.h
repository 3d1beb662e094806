#pragma once

namespace ozlet {

// What sets one member of the family apart, besides its rows.
struct ListParams {
    int holdDelayMs = 200;
    double flingFactor = 1;
    // The contact list's ways: moves at the press height are ignored, yPos follows the
    // content and scrollTo restores a position.
    bool contactList = false;
};

// Every touch list of the app, one per kind of row.
enum class ListKind {
    Contacts, // its rows select by a tap; the hold timer is never started
    Phone,
    Search,
    Groups,
    GroupsManage,
    Chats,
    Calls,
    Messages,
    SMSInvite,
};

// The one table of the lists' hold delays and fling factors: each list takes its values here.
inline constexpr struct {
    ListKind kind;
    ListParams params;
} kListParams[] = {
    {ListKind::Contacts, {150, 4, true}},      {ListKind::Phone, {50, 4, false}},
    {ListKind::Search, {400, 1, false}},       {ListKind::Groups, {200, 1, false}},
    {ListKind::GroupsManage, {200, 1, false}}, {ListKind::Chats, {200, 1, false}},
    {ListKind::Calls, {200, 1, false}},        {ListKind::Messages, {200, 1, false}},
    {ListKind::SMSInvite, {200, 1, false}},
};

constexpr ListParams listParams(ListKind kind) {
    for (const auto& row : kListParams) {
        if (row.kind == kind)
            return row.params;
    }
    return {};
}

} // namespace ozlet
