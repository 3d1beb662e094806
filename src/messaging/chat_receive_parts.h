#pragma once

#include <QString>
#include <optional>

namespace ozlet {

struct AppState;

// What the chat's receiving roads share between their two files.

// A media reference in a text: its kind ("pic", "vid", "aud"), where its opening tag starts
// and the address between the tags as it came.
struct ChatMediaRef {
    QString kind;
    qsizetype open = 0;
    QString address;

    QString tagged(const QString& shownAddress) const {
        return QLatin1Char('<') + kind + QLatin1Char('>') + shownAddress + QStringLiteral("</") +
               kind + QLatin1Char('>');
    }
    // The bubble's kind: "PIC", "VID" or "AUD".
    QString bubbleKind() const { return kind.toUpper(); }
};

// The first kind, in the order picture, video, voice, whose opening tag the text holds and
// whose closing tag follows it past the first character; nothing for a plain text.
std::optional<ChatMediaRef> chatMediaRef(const QString& text);

// True while the chat screen shows and its peer is that one.
bool isOpenChat(const AppState& s, const QString& peer);

// Adds one entry ("sender:...<pic>address</pic>") to the pictures waiting for their chat.
void queueChatPicture(AppState& s, const QString& entry);

} // namespace ozlet
