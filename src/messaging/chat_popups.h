#pragma once

#include <QString>
#include <array>

namespace ozlet {

namespace ui {
class Button;
}

struct AppState;

// The chat's pop-ups and emoticons.

// Wires the chat's sharing, media and message pop-ups and the smiley panel.
void setupChatPopups(AppState& s);
// The smiley table, at start.
void loadsmileys(AppState& s);
// Builds the animated emoticons, the first time in a run.
void loadanimotes(AppState& s);

// Each toggles its pop-up and closes the others.
void opensharingselect(AppState& s);
void opensharingmediaselect(AppState& s, bool mvis);
void openmediapopup(AppState& s);
void opensmileyselect(AppState& s, bool svis = false);
// The message menu of bubble i, the finger at mx, my on the screen.
void openimpopup(AppState& s, qint32 i, double mx, double my);

// Twelve smiley buttons (":)" to "(D)") and ten animation buttons (":ani0000" to ":ani0009")
// with their pictures; a release runs smileyinsert or animatedinsert with the button's code.
void setupEmoticonButtons(AppState& s, const std::array<ui::Button*, 12>& smileys,
                          const std::array<ui::Button*, 10>& animations);
// A smiley code into the composer; an animated emoticon sent at once (or the update prompt).
void smileyinsert(AppState& s, const QString& code);
void animatedinsert(AppState& s, const QString& code);
// Message-box action: the update request to the peer.
void sendupdaterequest(AppState& s);

// The message menu's items.
void mouseDownHandlerIMSelSearch(AppState& s);
void mouseDownHandlerIMSelDelete(AppState& s);
void mouseDownHandlerIMSelDeleteAll(AppState& s);
void mouseDownHandlerIMSelClose(AppState& s);
// The search's answer and failure.
void gotimsearch(AppState& s, const QString& answer);
void imsearchError(AppState& s);

} // namespace ozlet
