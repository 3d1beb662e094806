#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QNetworkReply>
#include <QPointF>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <memory>

#include "screens/panels_fwd.h"

namespace ozlet {

class EasedMotion;
class MediaStream;
class StreamPlayer;
class VideoView;
class ProgressiveStream;
class StreamPlayer;
class Microphone;
struct UploadJob;

// One stroke of the drawing board under way, in board coordinates.
struct DrawStroke {
    QPointF start;
    QPointF lastRaw;
    QPointF smoothed;
    QPointF lastSmoothed;
    QPointF lastMove;
    double lastThickness = 0;
    double lastRotation = 0;
    double colorLevel = 0;
    bool moved = false;
    bool active = false; // between a press and its release
};

// Media sharing and location.
struct MediaState {
    SendfilePanel* sendfileTab = nullptr;
    ReceivefilePanel* receivefileTab = nullptr;
    AvPanel* avTab = nullptr;
    AvmessagePanel* avmessageTab = nullptr;
    RecordingPanel* recordingTab = nullptr;
    DrawingPanel* drawingTab = nullptr;
    FullscreenPanel* fullscreenTab = nullptr;
    LocationPanel* locationTab = nullptr;

    // Group 15: location.
    QString my_lat;
    QString my_long;
    bool gotlocation = false;
    QString sharelocationwuser;
    QString sharelocationlat;
    QString sharelocationlong;
    bool locationforsharing = false;
    bool nearlocation = false;
    bool locationupdate = false;
    QDateTime locationupdateDate;
    qint32 neardistance = 0;
    qint32 nearcontacts = 0;
    qint32 RADIUS_OF_EARTH_IN_MILES = 0;
    qint32 RADIUS_OF_EARTH_IN_FEET = 0;
    qint32 RADIUS_OF_EARTH_IN_KM = 0;
    qint32 RADIUS_OF_EARTH_IN_M = 0;
    bool my_geo = false;         // the position source is made
    quint32 locationFetch = 0;   // the fetch whose answer is awaited; 0 when none
    quint32 locationFetches = 0; // fetches started, to tell a late answer from the current one
    quint32 locationGuard = 0;   // the guard timer of the awaited fetch

    // Group 18: media sharing.
    QString sendfiletype;
    QString mediatype;
    QString sendfileuser;
    QString imfilesendname;
    bool sentimfile = false;
    qint32 maxsendfilesize = 0;
    qint32 maxrecfilesize = 0;
    QString receivefile;
    QString receivefileID;
    QString receivefrom;
    bool avrecording = false;
    bool avplaying = false;
    bool recaudio = false;
    bool playingavmessage = false;
    QString avmtype;
    QString avuser;
    qint32 messagemaxtime = 0;
    qint32 messagestarttime = 0;
    qint32 messageduration = 0;
    qint32 racounter = 0;
    qint32 ramax = 0;
    qint32 playingavmessageid = 0;
    ProgressiveStream* AVPlayNS = nullptr; // the playback stream of a recorded message, if any
    QString multitouchmode;                // "T": touch input as single touch points

    // The Attachments screen: the player of the message that plays and its picture,
    // whether that message's metadata gave its duration, and the list's kinetic scroll.
    StreamPlayer* avPlayer = nullptr;
    VideoView* avVideo = nullptr;
    bool avmessageHasDuration = false;
    double avScrollY = 0;
    double avScrollVelocity = 0;
    std::shared_ptr<EasedMotion> avScrollMotion;

    // The receive-file window's picture fetch while it runs.
    QPointer<QNetworkReply> receiveReply;

    // The pending upload: its temporary folder and file (storage paths), the picked or encoded
    // bytes, and the snapshot an upload runs on once started.
    QString tempDir;
    QString temp;
    QByteArray imageBytes;
    std::shared_ptr<UploadJob> pendingUpload;
    quint32 uploadSerial = 0; // uploads started, so the window follows the latest one

    // The voice recorder: the platform's microphone while it records, and the samples at
    // 44,100 Hz.
    Microphone* recmic = nullptr; // the microphone held by the recorder
    QList<float> soundBytes;
    QList<float> soundO;
    quint32 recordingSerial = 0; // recordings started, so a late event finds its own
    // The drawing board: the kind it sends to, the paint colours (0-255), the stroke under way,
    // the undo snapshots (oldest first) and the generator of the tap dots' size.
    QString drawingKind;
    QString drawingFolder; // the open board's temporary folder, until Send hands it on
    qint32 paintColorR1 = 0;
    qint32 paintColorG1 = 0;
    qint32 paintColorB1 = 0;
    qint32 paintColorR2 = 0;
    qint32 paintColorG2 = 0;
    qint32 paintColorB2 = 0;
    DrawStroke stroke;
    QList<QImage> drawingUndo;
    QRandomGenerator dotRandom;

    // The full-screen viewer: what it shows, the ring slot of its video, play or pause, and the
    // video's stream (a download without a media server) with its player.
    QString fstype;
    qint32 fsvnum = 0;
    QString fsvstate;
    ProgressiveStream* fsns = nullptr;
    StreamPlayer* fsplayer = nullptr;
};

} // namespace ozlet
