#pragma once

#include <QString>

namespace ozlet {

// Caption texts of each screen's controls, named after the controls. setlanguage fills them and
// applyCaptions writes them into whichever panels exist.
struct LoginTabCaptions {
    QString ltitle;
    QString lusernamecap;
    QString lpasswordcap;
    QString ButForgot;
    QString ButLogin;
    QString ButRegister;
};

struct ForgotTabCaptions {
    QString title;
    QString desc;
    QString reset;
    QString cancel;
};

struct ContactSelectTabCaptions {
    QString deleteTxt;
    QString editTxt;
    QString closeContactsTxt;
    QString imTxt;
    QString callTxt;
    QString videoTxt;
    QString shareTxt;
    QString locationTxt;
    QString callMTxt;
    QString videoMTxt;
    QString imSecure;
    QString callSecure;
    QString vcallSecure;
    QString fileSecure;
    QString voicemessageSecure;
    QString videomessageSecure;
    QString locationSecure;
};

struct LogsdeleteTabCaptions {
    QString DeleteAll;
    QString DeleteSelected;
};

struct JovOutDialCaptions {
    QString ccounter;
    QString ButClear;
    QString ButDel;
    QString ButCall;
    QString ButEndCall;
};

struct JwcTabCaptions {
    QString jwcTitleTxt;
    QString jwcCallFromTxt;
    QString jwcCallToTxt;
    QString cboxmyid;
    QString cboxfid;
    QString jwcCall;
    QString jwcRate;
};

struct SmsTabCaptions {
    QString smssend;
    QString smsrate;
};

struct JjTabCaptions {
    QString Endjjcall;
};

struct SendfileTabCaptions {
    QString sendToCap;
    QString getFile;
    QString cancelFile;
    QString closeFile;
    QString sendFileCap;
};

struct ReceivefileTabCaptions {
    QString receiveFromCap;
    QString getFile;
    QString downloadFile;
    QString closeFile;
    QString cancelFile;
    QString receiveFileCap;
};

struct CallhistoryTabCaptions {
    QString chtitle;
    QString messages;
    QString calls;
};

struct InviteTabCaptions {
    QString invitetitle;
    QString typestitle;
    QString Email;
    QString Webmail;
    QString sms;
    QString cancel;
};

struct SearchTabCaptions {
    QString ButSSearch;
    QString ButSSuggest;
    QString ButSAddPhone;
    QString ButSCancel;
};

struct ProfileTabCaptions {
    QString ptitle;
    QString nicknameTxt;
    QString fnameTxt;
    QString lnameTxt;
    QString pnumberTxt;
    QString mnumberTxt;
    QString emailTxt;
    QString calleridTxt;
    QString countryTxt;
    QString statusTxt;
    QString ButPSave;
    QString ButPCancel;
    QString encryptedTxt;
    QString sharingTxt;
};

struct OptionsTabCaptions {
    QString coTitle;
    QString LanguageCap;
    QString DelIMFilesCap;
    QString optionsDeleteIM;
    QString IncomingCallCap;
    QString RingCap;
    QString IncomingIMCap;
    QString IMCap;
    QString ActivityCap;
    QString StatusCap;
    QString optionsSave;
    QString optionsClose;
};

struct NetworkContactTabCaptions {
    QString nctitle;
    QString ncdnamecap;
    QString ButSave;
    QString ButCancel;
};

struct RegisterTabCaptions {
    QString aboutTitleTxt;
    QString rtitle;
    QString rusernameTxt;
    QString rpasswordTxt;
    QString remailTxt;
    QString rnnameTxt;
    QString ButRRegister;
    QString ButRCancel;
    QString actCodeTxt;
};

struct PhonenumberTabCaptions {
    QString pntitle;
    QString pncap;
    QString ButSuggest;
    QString ButCancel;
};

struct WelcomeTabCaptions {
    QString welcomeTitleTxt;
    QString welcomeTitleTxt2;
    QString welcomeContentTxt;
    QString welcomeContentTxt2;
    QString welcomeClose;
};

struct AboutTabCaptions {
    QString aboutTitleTxt;
    QString aboutHelpTitleTxt;
    QString aboutHelpContentTxt;
    QString aboutClose;
    QString aboutButEmailHelp;
};

struct ContactTabCaptions {
    QString recents;
    QString contacts;
    QString phone;
};

struct NoContactsTabCaptions {
    QString close;
    QString title1;
    QString title2;
    QString search;
    QString invitetitle;
    QString share;
    QString ozlet;
    QString phone;
};

struct GroupTabCaptions {
    QString newSel;
    QString callSel;
    QString chat;
    QString post;
    QString manage;
    QString concall;
};

struct GroupManageTabCaptions {
    QString Delete;
    QString New;
    QString Save;
    QString Cancel;
};

struct GroupNewTabCaptions {
    QString done;
};

struct GroupPostTabCaptions {
    QString send;
    QString close;
    QString sendPic;
    QString sendCam;
    QString sendVid;
    QString draw;
};

struct PicklistTabCaptions {
    QString picklistCancel;
};

// Captions of the screens' controls, by panel and control name.
struct Captions {
    LoginTabCaptions LoginTab;
    ForgotTabCaptions forgotTab;
    ContactSelectTabCaptions contactSelectTab;
    LogsdeleteTabCaptions logsdeleteTab;
    JovOutDialCaptions JovOutDial;
    JwcTabCaptions jwcTab;
    SmsTabCaptions smsTab;
    JjTabCaptions jjTab;
    SendfileTabCaptions sendfileTab;
    ReceivefileTabCaptions receivefileTab;
    CallhistoryTabCaptions callhistoryTab;
    InviteTabCaptions inviteTab;
    SearchTabCaptions searchTab;
    ProfileTabCaptions profileTab;
    OptionsTabCaptions optionsTab;
    NetworkContactTabCaptions networkContactTab;
    RegisterTabCaptions RegisterTab;
    PhonenumberTabCaptions phonenumberTab;
    WelcomeTabCaptions welcomeTab;
    AboutTabCaptions aboutTab;
    PicklistTabCaptions picklistTab;
    ContactTabCaptions contactTab;
    NoContactsTabCaptions noContactsTab;
    GroupTabCaptions groupTab;
    GroupManageTabCaptions groupManageTab;
    GroupNewTabCaptions groupNewTab;
    GroupPostTabCaptions groupPostTab;
};

// The English message texts and control captions, as named fields of the app state. Every text
// stays null until the start-up text step or setlanguage assigns it.
struct TextTable {
    // Messages. "%1" (and "%2") are filled by the code that shows them, with fillMsg.
    QString ok;
    QString moreinfo;
    QString cancel;
    QString email;
    QString encrypted;
    QString searchtitle;
    QString searchingtext;
    QString blockedcontacts;
    QString synccontactstitle;
    QString delcontacts;
    QString blockcontacts;
    QString welcomeTitleTxt;
    QString welcomeTitleTxt2;
    QString welcomeContentTxt;
    QString welcomeContentTxt2;
    QString loggedinotherdevice;
    QString processingrequest;
    QString forgotrequest;
    QString syncmsg;
    QString syncprocess;
    QString syncsuccess;
    QString delcontact;
    QString delcontactsuccess;
    QString loadingpic;
    QString sendingpic;
    QString incomingimfrom;
    QString filesent;
    QString searchenter;
    QString searchnocontacts;
    QString addcontactsuccess;
    QString updatecontactsuccess;
    QString blockcontactq;
    QString blockcontactsuccess;
    QString unblockcontactsuccess;
    QString profilesuccess;
    QString delimhistorytitle;
    QString delimhistory;
    QString regsuccess;
    QString errorunpwd;
    QString errorlogin;
    QString errorloginnetwork;
    QString errorforgot;
    QString errorsync;
    QString errorstartim;
    QString errorsendingfile;
    QString errordownloadfile;
    QString errorunabletodisplay;
    QString errorincall;
    QString errorsearchnetwork;
    QString erroraddcontact;
    QString errorupdatingcontact;
    QString errorblockcontact;
    QString errorunblockcontact;
    QString errordelcontact;
    QString errorprofileentry;
    QString errorprofileupdate;
    QString errorcontactprofile;
    QString errorregulength;
    QString errorregplength;
    QString errorregemail;
    QString errorregphone;
    QString errorregpentry;
    QString errorreguentry;
    QString errorfileshare;
    QString errorcontactlist;
    QString errornetwork;
    QString errorservice;
    QString errormicinuse;
    QString errormicaccess;
    QString errornumber;
    QString errorp2pnumber;
    QString errorsms;
    QString errorpersonnotcontact;
    QString erroronanothercall;
    QString errornolocation;
    QString butactIM;
    QString msgactIM;
    QString notactIM;
    QString butactCall;
    QString msgactCall;
    QString notactCall;
    QString butactCCall;
    QString msgactCCall;
    QString notactCCall;
    QString butactVCall;
    QString msgactVCall;
    QString notactVCall;
    QString butactGC;
    QString msgactGC;
    QString notactGC;
    QString butactRequest;
    QString msgactRequest;
    QString notactRequest;
    QString butactRFile;
    QString msgactRFile;
    QString notactRFile;
    QString butactAVMessage;
    QString msgactAVMessage;
    QString notactAVMessage;
    QString menusphere;
    QString menunear;
    QString menuavmessage;
    QString menusms;
    QString menuadd;
    QString menuinvite;
    QString menuprofile;
    QString menurecents;
    QString menusettings;
    QString menusync;
    QString menuhelp;
    QString menulogout;
    QString menulogoutclear;
    QString menuexit;
    QString picklistjovout;
    QString picklistjwfrom;
    QString picklistjwto;
    QString picklistcountry;
    QString picklistsmsto;
    QString picklisthomecountry;
    QString picklistlanguage;
    QString picklistoperator;

    Captions captions;
};

// Texts the app shows as they stand in every language: no message of the table above, so
// setlanguage never assigns them. "%1" and "%2" are filled with fillMsg.
namespace fixedtext {

// The status-bar titles of the activity events.
inline const QString noticeChat = QStringLiteral("Ozlet Text");
inline const QString noticeGroupChat = QStringLiteral("Ozlet Group Chat");
inline const QString noticeCall = QStringLiteral("Ozlet Call");
inline const QString noticeGroupCall = QStringLiteral("Ozlet Group Call");
inline const QString noticeMessage = QStringLiteral("Ozlet Message");
inline const QString noticeRequest = QStringLiteral("Ozlet Request");
// A file offer's title: this, then the text of butactRFile.
inline const QString noticeFile = QStringLiteral("Ozlet - ");
// The name of a group chat opened from an invitation: the inviter, then this.
inline const QString inviterGroup = QStringLiteral("'s group");

// The login's failure other than a stream failure, and the dial pad's prompt after a login.
inline const QString loginRetry = QStringLiteral("Error - Please try again.");
inline const QString dialPrompt = QStringLiteral("Enter Number to Call");
// The activation screen's note after a login of an account not activated yet: how the code
// went, then where to for "EMAIL" or for "SMS" (the number and the carrier).
inline const QString activationSent = QStringLiteral("Activation code was sent by %1.\n");
inline const QString activationToEmail = QStringLiteral("To: %1");
inline const QString activationToMobile = QStringLiteral("To mobile: %1, on carrier/operator: %2");

// The sign-up's wait note, and the activation screen's notes on the code.
inline const QString registering = QStringLiteral("Registering, please wait ... ");
inline const QString activationValidating = QStringLiteral("Validating Activation Code...");
inline const QString activationWrongLength = QStringLiteral(
    "Invalid Activation Code. Your Activation Code is in an email or text sent to the email "
    "address or mobile phone you used when you registered.");
inline const QString activationDone = QStringLiteral("Activation Code successfully processed.");
inline const QString activationWrong = QStringLiteral("Invalid Activation Code, re-enter.");
// The last line of the support mail sent from the activation screen.
inline const QString activationHelp = QStringLiteral("Activation Code Help\n");
// The directory search's help.
inline const QString searchHelpTitle = QStringLiteral("Find Friends");
inline const QString searchHelp = QStringLiteral(
    "Enter the username or email or phone number of the friend you are searching for and tap "
    "Search.\nOr\ntap Suggest which will use the Ozlet suggestion engine to find your friends.");

// The directory search's questions on a held row, the user id for "%1".
inline const QString inviteQuestion = QStringLiteral("Invite contact %1 to your contact list?");
inline const QString inviteTitle = QStringLiteral("Invite Contact");
inline const QString unblockQuestion = QStringLiteral("UNBLOCK contact %1?");
inline const QString unblockTitle = QStringLiteral("Unblock Contact");

// The support mail: the user for "%1", the app version for "%2".
inline const QString supportSubject = QStringLiteral("Ozlet user: %1 - Support (v%2)");
inline const QString supportBody =
    QStringLiteral("Hi,\n\n\n\nMy Ozlet UserID is: %1\nMy App version is: %2\n");

// The about screen's company text: its heading, the paragraph with the website for "%1", and
// the trademark note.
inline const QString aboutHeading = QStringLiteral("About Quomar:");
inline const QString aboutCompany = QStringLiteral(
    "Quomar develops peer-to-peer internet protocol communication applications for consumers and "
    "businesses on mobile phones, desktops and laptops, and has users in over 150 countries. "
    "Visit us at %1 to find out more.");
inline const QString aboutTrademark =
    QStringLiteral("The name Quomar is a registered trademark of Quomar.");

// The router's screen titles, the chat's and the calls' secure lines, the voice call's first
// counter text, and the video call's question: this with the peer label for "%1".
inline const QString titleContacts = QStringLiteral("Contacts");
inline const QString titleGroups = QStringLiteral("Groups");
inline const QString titleRecents = QStringLiteral("Recents");
inline const QString chatEncrypted = QStringLiteral("Encrypted Text");
inline const QString callEncrypted = QStringLiteral("This call is Encrypted");
inline const QString callInitiating = QStringLiteral("Initiating call");
inline const QString videoCallQuestion = QStringLiteral("Start call with\n%1?");

// The notifications list's title, the activity button's answer when nothing waits, and the
// words each kind of entry begins its row with (the sender follows).
inline const QString notificationsTitle = QStringLiteral("Notifications");
inline const QString noNotifications = QStringLiteral("No new notifications pending");
inline const QString entryFile = QStringLiteral("File from");
inline const QString entryRequest = QStringLiteral("Contact Request from");
inline const QString entryMessage = QStringLiteral("Audio/video from");
inline const QString entryLocation = QStringLiteral("Location from");
// The profile screen: the toast while a change is sent, and what its encrypted and sharing
// lines always show.
inline const QString savingProfile = QStringLiteral("Saving Profile...");
inline const QString profileYes = QStringLiteral("YES");
// The password screen's messages.
inline const QString passwordEnterAll =
    QStringLiteral("Enter your current password, new password and repeat the new password.");
inline const QString passwordIncorrect = QStringLiteral("Current password is incorrect.");
inline const QString passwordMismatch =
    QStringLiteral("New password and repeat password do not match.");
inline const QString passwordShort = QStringLiteral("New password must be 6 characters or longer.");
inline const QString passwordSpecial = QStringLiteral(
    "Password must not contain special characters. Enter a-z, A-Z, 0-9 characters only.");
inline const QString passwordRefused =
    QStringLiteral("Not able to process your request. Check your request, then try again.");
inline const QString passwordChanged = QStringLiteral("Password successfully changed.");
inline const QString passwordNetwork = QStringLiteral(
    "Unable to process password change, make sure you are connected to the network.");
// The options screen's toast on Save.
inline const QString savingSettings = QStringLiteral("Saving Settings...");

// An outside link that no program here opens (no browser, no mail program), as a toast.
inline const QString noProgramForLink = QStringLiteral("No program to open this link.");

// Location sharing and the nearby map.
inline const QString loadingLocation = QStringLiteral("Loading location info...");
inline const QString locationSent = QStringLiteral("Location info sent");
inline const QString locationError = QStringLiteral(
    "Error loading location information. Make sure Ozlet has access to your location services.");
inline const QString sharedLocationTitle = QStringLiteral("Shared Location");
inline const QString sharedLocationQuestion = QStringLiteral("Open shared location of %1?");
inline const QString cancelButton = QStringLiteral("Cancel");
inline const QString nearRefresh = QStringLiteral("Refresh");
inline const QString nearClose = QStringLiteral("Close");
inline const QString refreshingLocations = QStringLiteral("...refreshing locations...");
inline const QString noneNear = QStringLiteral("None of your contacts who are sharing their "
                                               "location with you are within %1 miles ( %2 km ).");
inline const QString nearScale = QStringLiteral("%1 miles\n%2 km");
inline const QString nearCounts = QStringLiteral("%1 out of range\n%2 not sharing location");
inline const QString chatIncoming = QStringLiteral("Incoming Text from %1");
inline const QString noticeChatOpened = QStringLiteral("Ozlet IM");
inline const QString chatLoading = QStringLiteral("Loading %1");
inline const QString chatLoadingPicture = QStringLiteral("Loading picture");
inline const QString chatUnreadByPeer = QStringLiteral("%1 of yours unread");

// The contact actions' sharing refusals, and the pop-up's last-seen line before the row's age.
inline const QString shareLocationOld =
    QStringLiteral("User must be running a recent version to share location.");
inline const QString shareLocationOffline =
    QStringLiteral("User must be online to share location.");
inline const QString shareAudioOld =
    QStringLiteral("User must be running a recent version to receive audio message.");
inline const QString shareVideoOld =
    QStringLiteral("User must be running a recent version to receive video message.");
inline const QString contactSeen = QStringLiteral("Seen: ");
inline const QString videoConnecting = QStringLiteral("...connecting to video service...");
inline const QString callDialing = QStringLiteral("DIALING");
inline const QString callInCall = QStringLiteral("INCALL");
inline const QString callDialingTitle = QStringLiteral("Dialing: ");
inline const QString callTimeTitle = QStringLiteral("Call Time: ");
inline const QString counterSec = QStringLiteral(" sec");
inline const QString counterMinSec = QStringLiteral(" m:s");
inline const QString callConnecting = QStringLiteral("... Connecting ...");
inline const QString micIsOff = QStringLiteral("Mic is off");
inline const QString micIsOn = QStringLiteral("Mic is on");
inline const QString privateMicOn = QStringLiteral(
    "You have turned on PrivateMic. This will prevent other apps from accessing your microphone "
    "- you are secure.");
inline const QString privateMicOff = QStringLiteral("You have turned off PrivateMic.");

// The contacts screen's toasts: the refresh control, and the first choice of the phone tab.
inline const QString refreshingContacts = QStringLiteral("...refreshing contacts...");
inline const QString loadingPhoneBook = QStringLiteral("...loading...");

// The upload pipeline and the voice recorder.
inline const QString noGallery = QStringLiteral("Image browsing is not supported on this device.");
inline const QString noCamera =
    QStringLiteral("Picture/Video taking is not supported on this device.");
inline const QString noVideoPicker =
    QStringLiteral("Browsing for video is no supported on this device.");
inline const QString fileTooLarge = QStringLiteral("Error: file too large (> %1MB)");
inline const QString messageSentTo = QStringLiteral("Message sent to ");
inline const QString mediaSentTo = QStringLiteral("Media sent to ");
// The live group chat: the start's box and its failures, the member count after its number,
// the send's failure and the more panel's smiley caption.
inline const QString groupChatStarting = QStringLiteral("Starting Live Group Chat ...");
inline const QString groupChatTitle = QStringLiteral("Live Group Chat");
inline const QString groupChatStartError =
    QStringLiteral("Error in processing your live chat request, try again.");
inline const QString groupChatRefused =
    QStringLiteral("Not able to process your request. Check your request, then try again.");
inline const QString groupChatStartFailed =
    QStringLiteral("Error in processing your live group chat request, try again.");
inline const QString groupChatMembers = QStringLiteral(" members");
inline const QString groupChatSendFailed =
    QStringLiteral("Error sending im. Check your network and try again.");
inline const QString groupChatSmiley = QStringLiteral("Smiley");
inline const QString recording = QStringLiteral("recording");
inline const QString sending = QStringLiteral("sending");

// The chat screen: the unsend toast, the update prompts (the peer's user name goes before and
// after the middle part), the texts sent to ask for an update, the search's toast and its
// empty answer, the private keyboard's caption and the pop-ups' item captions.
inline const QString chatUnsent = QStringLiteral("Unsent");
inline const QString chatDeleteOffline =
    QStringLiteral("You must be connected to the network to delete messages.");
inline const QString chatUpdateTitle = QStringLiteral("Send Update");
inline const QString chatVoiceUpdate =
    QStringLiteral(" is not running an updated version of Ozlet. To send them voice, they need to "
                   "update. Send update request to ");
inline const QString chatAnimatedUpdate =
    QStringLiteral(" is not running an updated version of Ozlet. To receive animated, they need "
                   "to update. Send update request to ");
inline const QString chatVoiceUpdateRequest =
    QStringLiteral("Update Ozlet so I can send you voice messages. ");
inline const QString chatAnimatedUpdateRequest =
    QStringLiteral("Update Ozlet so I can send animated emoji. ");
inline const QString chatDiscovering = QStringLiteral("discovering");
inline const QString chatNoInformation =
    QStringLiteral("Did not find information related to your message.");
inline const QString chatNoInformationTitle = QStringLiteral("No Information");
inline const QString chatKeyboardCaption = QStringLiteral("PrivateKeys: Enter Message");
inline const QString chatMenuSearch = QStringLiteral("Search");
inline const QString chatMenuDelete = QStringLiteral("Delete");
inline const QString chatMenuDeleteAll = QStringLiteral("Delete all");
inline const QString chatMenuClose = QStringLiteral("Close");
inline const QString chatMediaPicture = QStringLiteral("Picture");
inline const QString chatMediaCamera = QStringLiteral("Camera");
inline const QString chatMediaVideo = QStringLiteral("Video");
inline const QString chatMediaRecord = QStringLiteral("Record Video");
inline const QString chatMediaDraw = QStringLiteral("Draw");
inline const QString chatShareLocation = QStringLiteral("Location");
inline const QString chatShareCall = QStringLiteral("Voice Call");
inline const QString chatShareVideo = QStringLiteral("Video Call");
// The contact suggestions.
inline const QString suggestLoadingTitle = QStringLiteral("... Loading Matching Engine ...");
inline const QString suggestLoadingToast = QStringLiteral("Loading Engine...");
inline const QString suggestAdded =
    QStringLiteral("Added %1 contacts to your list, awaiting their approval.");

// The invitations: the free-SMS button and picker ("%1" the count), their toasts and results.
inline const QString inviteFreeSms = QStringLiteral("Send %1 Free SMS Texts");
inline const QString inviteSmsTitle = QStringLiteral("Send %1 Free SMS-Texts To Friends");
inline const QString inviteSmsChoose = QStringLiteral("Choose %1 Contacts to send message to");
inline const QString inviteSmsTail = QStringLiteral(" Download Ozlet. My id is: ");
inline const QString inviteSmsLoading = QStringLiteral("Loading Contacts...");
inline const QString inviteSmsTooMany =
    QStringLiteral("You can choose up to %1 contacts to send the message to.");
inline const QString inviteSmsSending = QStringLiteral("..Sending Texts...");
inline const QString inviteSmsSent = QStringLiteral("%1 SMS-Text invitations sent.");
// The share text handed to other apps ("%1" the user id).
inline const QString inviteShare = QStringLiteral(
    "Get Ozlet the most Secure and Private messenger - my user id is %1. Download from PlayStore "
    "or AppStore it's free.");
// The invitations' mail subject and SMS text ("%1" the user id).
inline const QString inviteSubject = QStringLiteral("%1 invites you to join Ozlet");
inline const QString inviteSmsBody = QStringLiteral(
    "Download Ozlet today on mobile from PlayStore or AppStore. Search for me, my userID is: %1, "
    "thanks.");
// When no program takes an SMS: the text waits on the clipboard instead.
inline const QString inviteSmsOnClipboard =
    QStringLiteral("No SMS app here - the invitation is on the clipboard.");
// When no program takes a mail or web page.
inline const QString inviteNoProgram = QStringLiteral("No program here can open this invitation.");

// The invitation mail of the invite screen ("%1" the user id, "%2" the nickname).
inline const QString inviteMailBody = QStringLiteral(
    "Hi,\n\nI\u2019ve registered for Ozlet, a new communications service on mobiles that will let "
    "us text, talk, video and share pictures over the internet.  There is no cost or obligation "
    "to download and register.  Go to the PlayStore or the AppStore to download.\n\nOzlet won't "
    "use your mobile to facilitate file transfers and communications of others.\n\nMy userID "
    "is: %1\nMy Nickname is: %2\n\nOnce Ozlet is installed, you can find me on Ozlet's Directory "
    "when you Search and Add Contacts.\n\nLook forward to talking with you!\n\nYours truly,\n%1"
    "\n\nDownload Ozlet from your mobile store.");
// The mail to one phone-book entry: "Hi ", the entry's name, then this ("%1" the user id, "%2"
// the nickname).
inline const QString invitePhoneMailHi = QStringLiteral("Hi ");
inline const QString invitePhoneMailBody = QStringLiteral(
    ",\n\nI\u2019ve registered for Ozlet, a new communications service on mobiles that will let "
    "us text, talk, video and share pictures. It's free to download and register. Go to the "
    "PlayStore or the AppStore to download.\n\nOzlet won't use your mobile to facilitate file "
    "transfers and communications of others.\n\nMy userID is: %1\nMy Nickname is: %2\n\nOnce "
    "Ozlet is installed, you can find me on Ozlet's Directory when you Search and Add Contacts."
    "\n\nLook forward to talking with you!\n\nYours truly,\n%1\n\nDownload Ozlet from your "
    "mobile store.");

// The drawing board's refusal offline, its sending toast and button captions; the viewer's
// failed picture.
inline const QString drawingOffline =
    QStringLiteral("You must be connected to the network to send media. You can send texts while "
                   "being offline. Connect to the network to send media.");
inline const QString sendingDrawing = QStringLiteral("Sending Drawing...");
inline const QString drawingClose = QStringLiteral("Close");
inline const QString drawingPictures = QStringLiteral("Pictures");
inline const QString drawingUndo = QStringLiteral("Undo");
inline const QString drawingSend = QStringLiteral("Send");
inline const QString fullscreenPictureError = QStringLiteral("Error loading picture.");

// The receive-file window's states.
inline const QString fileViewing = QStringLiteral("Viewing File");
inline const QString fileLoadError = QStringLiteral("File Load Error");

// The Attachments screen.
inline const QString attachmentsTitle = QStringLiteral("Attachments");
inline const QString attachmentsNone =
    QStringLiteral("You have no audio-video or file attachment messages.");
inline const QString attachmentsSelectPlay =
    QStringLiteral("Select Audio-Video Message to Play or File to open/download.");
inline const QString attachmentsSelectDelete =
    QStringLiteral("Select Audio-Video Message or File to Delete.");
inline const QString attachmentDeleted = QStringLiteral("Message deleted.");

// The incoming-call alert's buttons.
inline const QString alertAnswer = QStringLiteral("Answer");
inline const QString alertDecline = QStringLiteral("Decline");

// The conference screen: its titles, the Call buttons, the set-up's and the adding's messages.
inline const QString confLayoutTitle = QStringLiteral("Group Call");
inline const QString confChoose = QStringLiteral("Choose members to call");
inline const QString confJoining = QStringLiteral("Joining group call");
inline const QString confMembers = QStringLiteral(" members in call");
inline const QString confTapToAdd = QStringLiteral(" (tap to add)");
inline const QString confCallVoice = QStringLiteral("Call");
inline const QString confCallVideo = QStringLiteral("Video Call");
inline const QString confClose = QStringLiteral("Close");
inline const QString confEnd = QStringLiteral("End Call");
inline const QString confSecure = QStringLiteral("This call is Encrypted");
inline const QString confStarting = QStringLiteral("...Starting Conference...");
inline const QString confVersionUpdate = QStringLiteral(
    "One or more of the friends you chose is not running an up to date version of Ozlet and will "
    "not be included in the VIDEO conference. Text them to update, or use a VOICE conference.");
inline const QString confVersionUpdateTitle = QStringLiteral("Friend Version Update");
inline const QString confSelect2to4 =
    QStringLiteral("Select 2 to 4 participants for the group call, then press Call.");
inline const QString confRequestError =
    QStringLiteral("Error in processing your conference request, try again.");
inline const QString confRefused =
    QStringLiteral("Not able to process your request. Check your request, then try again.");
inline const QString confAddTitle = QStringLiteral("Group Call Add");
inline const QString confAddNotOwner =
    QStringLiteral("You can only add members to this group call when it is your group.");
inline const QString confAddFull =
    QStringLiteral("You can have up to 4 members and yourself in a group call.");
inline const QString confAddPickTitle = QStringLiteral("Add to group call");
inline const QString confAddNone =
    QStringLiteral("All your contacts are in the group call already or they are not running a "
                   "current version of Ozlet.");
// Recents and the message-delete screen.
inline const QString recentsTexts = QStringLiteral("Texts");
inline const QString recentsCalls = QStringLiteral("Calls");
inline const QString logsDeleteTitle = QStringLiteral("Delete Messages");
inline const QString deleteSelectedAsk = QStringLiteral("Are you sure you want to delete ");
inline const QString deleteSelectedWhat = QStringLiteral("the selected messages");
inline const QString deleteSelectedAlso =
    QStringLiteral("? (This will also delete these messages on ");
inline const QString deleteAllAsk =
    QStringLiteral("Are you sure you want to delete ALL the conversation with ");
inline const QString deleteAllAlso =
    QStringLiteral("? (This will also delete your conversation on ");
inline const QString deleteAskEnd = QStringLiteral("'s device.)");
inline const QString deleteNotReached =
    QStringLiteral("Not deleted on %1's device: the network could not be reached.");

} // namespace fixedtext

} // namespace ozlet
