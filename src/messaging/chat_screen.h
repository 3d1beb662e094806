#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ozlet {

struct AppState;

// The chat screen and its composer.

// Wires the chat screen.
void setupImScreen(AppState& s);
// The composer's buttons and height after its text changed.
void changeListener(AppState& s);
// The composer laid out for a text t pixels high (one line and less: the start layout).
void layoutComposer(AppState& s, int t);
// Puts the composer back to its one-line height.
void resetIMmsgheight(AppState& s);
// The composer of a chat that opens: the field takes the keyboard focus, Send or the voice
// button by its text, the picture button shown and the smiley button hidden.
void resetComposer(AppState& s);
void msgFocusIn(AppState& s);
void msgFocusOut(AppState& s);
// The soft keyboard went down: the screen back at its place.
void imkbD(AppState& s);
void mouseDownHandlerIMSend(AppState& s);
// The voice button: records a voice note, or offers the update request to an older peer.
void mouseDOWNHandlerIMAS(AppState& s);

// Switches the chat, group-chat and group-post inputs between the system and the private
// keyboard.
void toggleKeyboardType(AppState& s, bool useVK);
// A release on the chat field while the private keyboard is on: opens it on the field.
void toggleVKKeyboard(AppState& s);
// With the private keyboard option on, opens it on a tapped chat, group-chat or group-post
// field, its paste key offering the clipboard's text.
void openVKFor(AppState& s, QWidget* field);
void createVK(AppState& s);
// Opens the private keyboard on a chat field, with what its paste key inserts (null: none).
void showVKOn(AppState& s, QWidget* field, const QString& pasteData = QString());
void VKClosePressed(AppState& s);
void VKEnterPressed(AppState& s);
void VKEmotePressed(AppState& s);

// Touch on the bubble pane, in the pane's coordinates.
void onTouchBeginIML(AppState& s, QPointF at);
void onTouchMoveIML(AppState& s, QPointF at);
void onTouchEndIML(AppState& s, QPointF at);
// The long press: the message menu of the text bubble under the finger.
void displayimmenu(AppState& s);

// Message-box action: asks the peer to update for voice notes.
void sendupdaterequestVoice(AppState& s);

// The chat's picture progress bar: shown or hidden; bytes sent of the total while it is shown.
void showChatPictureProgress(AppState& s, bool shown);
void setChatPictureProgress(AppState& s, qint64 sent, qint64 total);
// Loads a picture just sent into the chat's picture loader, whose completion draws it as an
// outgoing bubble (sentimfile set).
void loadChatPicture(AppState& s, const QByteArray& jpeg);

} // namespace ozlet
