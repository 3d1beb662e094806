#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "net/request_slot.h"
#include "screens/panels_fwd.h"

class QUdpSocket;

namespace ozlet {

// The fields of one activity event that its prompt's buttons act on.
struct ActivityEvent {
    QString butactid;
    QString calluser;
    QString requser;
    QString tconfid;
    QString receivefileID;
    QString receivefile;
};

// Server link and account: login values, URL table, peer socket, the waiting event, slots.
struct LinkState {
    // Panels.
    LoginPanel* LoginTab = nullptr;
    ForgotPanel* forgotTab = nullptr;
    RegisterPanel* RegisterTab = nullptr;
    ActivationPanel* activationTab = nullptr;
    PhonenumberPanel* phonenumberTab = nullptr;
    ProfilePanel* profileTab = nullptr;
    PasswordPanel* passwordTab = nullptr;
    OptionsPanel* optionsTab = nullptr;
    SettingsPanel* settingsTab = nullptr;
    AboutPanel* aboutTab = nullptr;
    LicensePanel* licenseTab = nullptr;
    WebviewPanel* webviewTab = nullptr;
    WelcomePanel* welcomeTab = nullptr;
    NotificationPanel* notificationTab = nullptr;

    // The values a login answer hands to the rest of the app.
    QString user;
    QString pwd;
    QString epwd;
    QString sepwd;
    QString mkey;
    QString mtkey;
    QString streamout;
    QString refparty;
    QString ustatus;
    QString ustatustext;
    QString upic;
    QString upicR;
    QString unname;
    QString ufname;
    QString ulname;
    QString uemail;
    QString uphone;
    QString uhphone;
    QString uophone;
    QString umphone;
    QString ucallerid;
    QString ucountry;
    QString uaccount;
    bool andsec = false;
    QString externalIP;
    QString ncvcallin;
    QString ncsip;
    qint32 micgainup = 0;
    double echoSensitivity = 0;
    double nsst = 0;           // playback volume of call streams
    double profileTabypos = 0; // the profile screen's rest position

    // How the sign-up's activation code reaches the user: "EMAIL" once the screen is set up.
    QString activationtype;

    // The base URLs of the server requests (see url_table.h).
    QString homeurl;
    QString homeurls;
    QString activityurl;
    QString statusurl;
    QString imurl;
    QString confurl;
    QString imageurl;
    QString uploadurl;
    QString avatarurl;
    QString avatarurlR;
    QString authurl;
    QString authidurl;
    QString avmurl;
    QString avatarurl2;

    // The own addresses, the peer socket and the poll counters.
    QString localIP;
    qint32 rnum = 0;
    qint32 localPort = 0;
    QUdpSocket* datagramSocket = nullptr;
    QByteArray data;
    QString arnum;
    qint32 smcount = 0;
    qint32 androidport = 0;
    // When a call nudge last started an activity poll (platform clock, ms); -1: never.
    qint64 nudgePollAtMs = -1;
    // Likewise for a login notice's presence poll, and for the last ping answered per sender.
    qint64 loginNoticePollAtMs = -1;
    QHash<QString, qint64> pingAnsweredAtMs;

    // The event waiting for the user and the parties of the moment.
    QString butactfunc;
    QString butactfuncp;
    QString butactid;
    QString butactmsg;
    QString wuser;
    QString rwuser;
    qint32 rwuserver = 0;
    QString rwuserplat;
    QString calluser;
    QString requser;
    QString tconfid;
    QString wid;
    // The event a prompt was shown for, while one of its buttons runs, and the event of the
    // incoming-call alert: a later answer cannot change what a waiting prompt does.
    std::optional<ActivityEvent> promptevent;
    std::optional<ActivityEvent> callevent;

    // The notifications list: the bytes of its file that could not be read and the file they
    // came from, written back after the entries; the activity button's place in the title bar;
    // the list's drag.
    QByteArray notificationKept;
    QString notificationKeptFile;
    double activityBadgeX = 0;
    double notListVelocity = 0;
    double notListPrevY = 0;

    // The reusable request slots; each holds its request, loader and variables.
    std::unique_ptr<RequestSlot> registerRequest;
    std::unique_ptr<RequestSlot> loginRequest;
    std::unique_ptr<RequestSlot> logoutRequest;
    std::unique_ptr<RequestSlot> activitycallRequest;
    std::unique_ptr<RequestSlot> kacallRequest;
    std::unique_ptr<RequestSlot> imsendRequest;
    std::unique_ptr<RequestSlot> imgetRequest;
    std::unique_ptr<RequestSlot> imgetRequestBG;
    std::unique_ptr<RequestSlot> imgetRequestUR;
    std::unique_ptr<RequestSlot> jjcallRequest;
    std::unique_ptr<RequestSlot> vcallkaRequest;
    std::unique_ptr<RequestSlot> endcallRequest;
    std::unique_ptr<RequestSlot> sharelocRequest;
    std::unique_ptr<RequestSlot> gcxmlString;
    std::unique_ptr<RequestSlot> gcsxmlString;
    std::unique_ptr<RequestSlot> conGet;
    std::unique_ptr<RequestSlot> conSend;
    std::unique_ptr<RequestSlot> locationRequest;
};

} // namespace ozlet
