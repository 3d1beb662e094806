#pragma once

#include <QString>
#include <optional>

#include "platform/device_layer.h"

namespace ozlet {

struct AppState;

// The app's side of the native device layer: numbered commands, the own number and device
// data, the LAN address, and status-bar notifications.

// Sends one numbered command through the device channel: the answer text, or none (also when
// there is no device layer at all).
std::optional<QString> deviceCommand(AppState& s, qint32 code);

void turnoffscreencapture(AppState& s);
// The durations are the callers' wish only; the device layer applies its own.
void vibratedevice(AppState& s, qint32 ms = 300);
void shortvibratedevice(AppState& s, qint32 ms = 50);
// "INCALL" routes audio for a voice call, anything else for media playback.
void setaudio(AppState& s, const QString& mode = QStringLiteral("INCALL"));
void getwakelock(AppState& s);
// Keeps the screen from sleeping (on), or lets it sleep again (off).
void setKeepAwake(AppState& s, bool on);
// Takes the wake lock and, in the background, brings the app to the front.
void wakeupdevice(AppState& s);
void bringtofront(AppState& s);

// The connection type: "unknown" is no network, "WiFi" is Wi-Fi; "" when the device layer does
// not answer, which counts as connected.
QString getconnectiontype(AppState& s);

// The own phone number ("mfile.txt", then the device's answer reduced to its digits) and then
// the device data.
void getmyinfo(AppState& s);
void getdeviceinfo(AppState& s);
// Reads the DeviceInfo XML into the five device fields; malformed XML changes nothing.
void gotdeviceinfo(AppState& s, const QString& answer);

// The own LAN IPv4 address, "0.0.0.0" when there is none.
QString findIPAddress(AppState& s);
// The same rule over a given interface list: the last usable IPv4 address wins.
QString findIPAddress(const std::optional<DeviceLayer::InterfaceAddresses>& interfaces);

// Writes localIP, externalIP and localPort into the about screen.
void updateNetworkInfo(AppState& s);

// Posts a status-bar notification under its kind; "message" is the ongoing one of the app.
void doNotification(AppState& s, const QString& ticker, const QString& title, const QString& body,
                    bool ongoing, const QString& kind, bool vibrate = false);
// Cancels "info", "alert", "error" and "document"; "message" and "flag" stay.
void removenotifications(AppState& s);
// Cancels every notification of the app (on exit).
void cancelAllNotifications(AppState& s);

// The playback mode that the shared-storage files "btAfile.txt" and "btfile.txt" choose during
// an app-to-app call.
enum class PlaybackMode { Unchanged, Voice, Media };
PlaybackMode playbackModeFromFiles(AppState& s);

} // namespace ozlet
