#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "screens/panels_fwd.h"
#include "model/record_list.h"
#include "shell/text_table.h"
#include "ui/text_format.h"

namespace ozlet {

// Application shell: panels of the shell, main-window controls, login flags, clocks,
// settings and tunables, device handles, message box, record lists, files and styles.
struct ShellState : TextTable {
    // Shell panels.
    SHSplashPanel* SHSplash = nullptr;
    BackgroundPanel* backgroundTab = nullptr;
    MessagePanel* messageTab = nullptr;
    ToastPanel* toastTab = nullptr;
    PicklistPanel* picklistTab = nullptr;
    PopuplistmcPanel* popuplistmc = nullptr;
    PopuplistbgPanel* popuplistbg = nullptr;
    MenuPanel* menuTab = nullptr;

    // Title bar.
    ui::Label* appTitleTxt = nullptr;
    ui::Label* titleText = nullptr;
    ui::Label* secureText = nullptr;
    ui::ImageView* secureIcon = nullptr;
    ui::Button* searchIcon = nullptr;
    ui::Label* searchText = nullptr;
    ui::Button* moreMenu = nullptr;
    ui::ImageView* navbarbg = nullptr;
    ui::Button* ButActivity = nullptr;

    // Navigation-bar buttons.
    ui::Button* HomeBut = nullptr;
    ui::Button* GroupBut = nullptr;
    ui::Button* RecentsBut = nullptr;
    ui::Button* AddBut = nullptr;
    ui::Button* OptionsBut = nullptr;
    ui::Button* JovOutBut = nullptr;
    ui::Button* JovWebBut = nullptr;
    ui::Button* SMSBut = nullptr;
    ui::Button* IMBut = nullptr;
    ui::Button* JovJovBut = nullptr;
    ui::Button* VideoCallBut = nullptr;
    ui::Button* ExitBut = nullptr;
    ui::Button* MenuBut = nullptr;

    // Hidden text fields.
    ui::Label* tx1 = nullptr;
    ui::Label* tx2 = nullptr;
    ui::Label* msg = nullptr;
    ui::Label* SServer = nullptr;
    ui::Label* SRealm = nullptr;
    ui::Label* SUser = nullptr;
    ui::Label* SPassword = nullptr;
    ui::ComboBox* contactlistcb = nullptr;

    ui::Stage* stage = nullptr;
    ui::Animator* animator = nullptr;

    // Login flags and identity.
    bool loggedin = false;
    bool netconnected = false;
    bool active = false;
    bool recoffline = false;
    QString regid;
    double lognum = 0;
    bool firstrun = false;
    bool gotcontactlistfirst = false;
    bool sendloginupdate = false;
    bool gotmyinfo = false;
    QString nettype;
    QString appversion;
    QString dbappversion;
    QString compname;
    QString prodname;
    bool acceptedlicense = false;
    bool businessversion = false;
    QString refemail;
    QString urlparams;

    // Clocks of the main loop.
    QDateTime lastFrameDateActivity;
    QDateTime lastFrameDateKA;
    QDateTime lastFrameDateLoc;
    QDateTime lastFrameDateRestart;
    QDateTime now;
    qint32 secondstimer = 0;
    quint32 blinkeruint = 0;
    qint32 blinkerint = 0;
    qint32 blinkercounter = 0;
    quint32 frameuint = 0;  // handle of the repeating frame-scheduler timer
    quint32 sockettimer = 0;  // pending deferred close of the UDP socket (0 = none)

    // Settings and tunables.
    qint32 activityint = 0;
    qint32 statusint = 0;
    qint32 keepaliveint = 0;
    qint32 keepalivetimeout = 0;
    qint32 p2pkamultiplier = 0;
    qint32 urlint = 0;
    bool incomingimsound = false;
    bool incomingring = false;
    bool useVK = false;
    bool autolocationupdate = false;
    bool dptones = false;
    QString language;
    QString maxcfile;
    bool keephistory = false;
    qint32 jpgquality = 0;
    bool exclusivemic = false;
    bool exclusivecam = false;
    bool autorestart = false;
    qint32 tapholdshortint = 0;
    qint32 swipefactorlist = 0;
    qint32 conint = 0;
    qint32 smsmlen = 0;

    // Device and platform handles.
    bool coneditor = false;  // the device channel is open
    QString myphonenumber;
    QString myosversion;
    QString mydevice;
    QString mymanufacturer;
    QString mybrand;
    QString mycarrier;
    QString timezone;

    // Group 10: message box and permissions.
    QString msglink;
    QString okmsglink;
    bool showPermissionMessage = false;
    QString permissionState;
    qint32 msgserial = 0; // the latest message box, whose actions okmsglink and msglink hold
    bool msgoutside = false; // okmsglink and msglink came from the server's or a peer's text
    // The incoming-call alert's own answer action and decline link while it is armed.
    bool callmsgarmed = false;
    bool callmsgoutside = false;
    QString callmsgok;
    QString callmsglink;
    quint32 toastfadetimer = 0; // the toast's pending fade-out (0 = none)
    quint32 toasthidetimer = 0; // the toast's pending hide (0 = none)

    // Patterns put into texts, and markers of the logs.
    QRegularExpression msgvar1;
    QRegularExpression msgvar2;
    QRegularExpression imunread;
    QRegularExpression remnull;
    QStringList months;
    QStringList monthsAbbr;

    // Pick lists.
    QString plfrom;
    QStringList pla;
    bool pllist = false;  // the native pick-list dialog is made
    qint32 plid = 0;      // the open pick-list dialog of the current list (0 = none)
    RecordList dppl;

    // Record lists created at start.
    RecordList dpclistControl;
    RecordList dpclist;
    RecordList dpclistpopup;
    RecordList dpcoptpc;
    RecordList dpcoptnc;
    RecordList dpcfromlist;
    RecordList dpctolist;
    RecordList dpsmstolist;
    RecordList dpsmsctylist;
    RecordList dpchlist;
    RecordList dpslist;
    RecordList dpphonelist;
    RecordList dpgroups;
    RecordList dpglist;
    RecordList dpgrouplist;
    RecordList dpglistadd;
    RecordList dpsmiley;
    RecordList dpanimote;
    RecordList dploglist;
    RecordList dpinvitelist;
    RecordList dpavlist;
    RecordList dpnearcontact;
    RecordList dpoperator;
    RecordList dppulist;
    RecordList dpnotification;
    RecordList dplang;

    // Local files (paths below the storage root unless said).
    QString lfile;
    QString ofile;
    QString chfile;
    QString contactfile;
    QString sharefile;
    QString apfile;      // in the app's external files folder
    QString myinfofile;  // in the app's external files folder
    QString btAfile;     // in the app's external files folder
    QString btfile;      // in the companion's external files folder
    bool fs = false;     // the one file stream is made

    // Text styles.
    ui::TextFormat sectR_fmt, sectR16_fmt, sectRL_fmt;
    ui::TextFormat sectG_fmt, sectG16_fmt, sectGL_fmt;
    ui::TextFormat cb_fmt, dob_fmt;
    ui::TextFormat inp_fmt, inpW_fmt, inp_fmt24, list_fmt;
    ui::TextFormat butW_fmt, butWhite_fmt, butA_fmt, int_fmt;
    ui::TextFormat al_fmt, alh_fmt, menu_fmt, pmenu_fmt, nmenu_fmt;
    ui::TextFormat imtf, imtfI, imtfO;
    ui::TextFormat tf, tfcl, ttclsub, ttaf;
    ui::TextFormat dgclisttf, loc_fmt;
    quint32 butcolor = 0;
    quint32 whitecolor = 0;

    QVariantMap mData;
};

} // namespace ozlet
