#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <memory>

#include "screens/panels_fwd.h"

namespace ozlet {

namespace rtmp {
class MediaConnection;
class MediaStream;
} // namespace rtmp
class VideoView;
class SoundChannel;
struct CallDevices;

// Calls and media state (table H) and the video-call controls of the main window.
struct CallsState {
    JjPanel* jjTab = nullptr;
    JjconPanel* jjconTab = nullptr;
    CallMessagePanel* callMessageTab = nullptr;
    JovOutDialPanel* JovOutDial = nullptr;
    JwcPanel* jwcTab = nullptr;
    SmsPanel* smsTab = nullptr;
    ui::ListView* smsList = nullptr; // made by its owner when first drawn

    ui::ImageView* VCallBackGround = nullptr;
    ui::Label* VCallTitleTxt = nullptr;
    ui::Label* VCallTitleTxt2 = nullptr;
    ui::Label* VCallccounter = nullptr;
    ui::Label* VCallccounterText = nullptr;
    ui::Label* VsecureText = nullptr;
    ui::ImageView* VsecureIcon = nullptr;
    ui::Button* Startvcall = nullptr;
    ui::Button* Endvcall = nullptr;
    ui::Button* SecMicvc = nullptr;
    ui::Button* micOn = nullptr;
    ui::Button* micOff = nullptr;
    ui::Button* Vidsize = nullptr;
    ui::Button* Switchcam = nullptr;
    ui::ImageView* ncindO = nullptr;
    ui::ImageView* ncindF = nullptr;
    ui::ImageView* video_rout = nullptr;
    ui::ImageView* avatar1 = nullptr;
    ui::ImageView* avatar2 = nullptr;
    ui::ImageView* avatar3 = nullptr;
    ui::ImageView* avatar4 = nullptr;

    // The media connection and the call streams; the state owns them (link/media_link.h).
    rtmp::MediaConnection* nc = nullptr;
    QString ncin;
    QString ncavcon;
    qint32 nccounter = 0;
    quint32 nccounteruint = 0;
    rtmp::MediaStream* ns = nullptr;
    rtmp::MediaStream* nsout = nullptr;
    rtmp::MediaStream* ns1 = nullptr;
    rtmp::MediaStream* ns2 = nullptr;
    rtmp::MediaStream* ns3 = nullptr;
    rtmp::MediaStream* ns4 = nullptr;
    VideoView* video_in = nullptr;
    VideoView* video_out = nullptr;
    VideoView* video_in_1 = nullptr;
    VideoView* video_in_2 = nullptr;
    VideoView* video_in_3 = nullptr;
    VideoView* video_in_4 = nullptr;
    QString cam; // id of the camera in use ("" = none)
    bool mic = false;
    bool hasfrontcam = false;
    QString usingcam;
    bool micAccess = false;
    bool micActivity = false;
    bool mute = false;
    qint32 micAccessTry = 0;
    qint32 micgaindown = 0;
    bool echosuppress = false;
    bool msuppress = false;
    double nsbt = 0;
    quint32 escounterint = 0;
    qint32 smc = 0;
    QByteArray insndbytes;
    SoundChannel* sndch = nullptr;
    // The microphone's codec worker, the played streams' outputs and the camera sent on nsout
    // (calls/call_devices.cpp).
    std::shared_ptr<CallDevices> callDevices;
    QString ringing; // resource of the ring tone
    QStringList keysnd;
    bool injjcall = false;
    bool invcall = false;
    bool injjconf = false;
    bool jjdialing = false;
    bool dialingjj = false;
    bool dialing = false;
    bool incall = false;
    bool inboundcall = false;
    bool securecall = false;
    double callcounter = 0;
    quint32 callcounterint = 0;  // the 1-second counter's timer, 0 when none
    quint32 vcallcounterint = 0; // the 15-second keepalive's timer
    bool vcallnewlayout = false;
    qint32 videoControlsTimer = 0;
    qint32 vidInFocus = 0;
    bool vidConfLayoutFocus = false;
    QString confid;
    QString conftype;
    QString contype;
    QString ncconfcall;
    bool myconference = false;
    qint32 numinconf = 0;
    qint32 concounter = 0;
    qint32 confkacounter = 0;
    qint32 conblinkerint = 0;
    quint32 conblinkeruint = 0; // the repeating conference counter, 0 when none
    // Counts conference starts: an answer to a keepalive of an earlier conference is dropped.
    quint32 confserial = 0;
    // Conference requests end with the app state: an answer after it is gone is dropped.
    QObject confRequests;
    // The call alert's shake offsets; tests seed it.
    QRandomGenerator shakeRandom;
    QStringList cptyid;
    double nsab1 = 0;
    double nsab2 = 0;
    double nsab3 = 0;
    double nsab4 = 0;
};

// A call is up: an app-to-app voice call or conference, a video call or a call to a number.
inline bool callUp(const CallsState& s) {
    return s.injjcall || s.invcall || s.incall;
}

} // namespace ozlet
