/*
 * Holds the English wording of the program's messages and screen captions in two constant tables,
 * and copies it into the application state and onto the widgets. setStartupTexts fills the
 * messages first, two of them in a start-up wording; setlanguage with "EN" then rewrites the
 * messages, assigns the captions in s.captions and has applyCaptions write them to the controls. A
 * null QString stands for "not assigned yet": applyCaptions and messageOr answer it with the
 * English text, while captionSlots and messageTexts pass it on as it is. fillMsg puts values into
 * the %1 and %2 places of a message.
 */
#include "shell/texts.h"

#include <QHash>

#include "model/row_fields.h"
#include "shell/panels.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/screen_panel.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/country_table.h"

#include <iterator>

namespace ozlet {

namespace {

// One message: its outside name, the place in TextTable where the current text lives, and the
// English wording. A TextTable field without a row here gets no text from assignEnglishMessages,
// is left out of messageTexts, and makes englishMessage return null.
struct MessageText {
    // Spelled like the field beside it, but nothing ties the two together at compile time, so a
    // renamed field needs its key looked at by hand. messageTexts hands this name out next to the
    // current text.
    const char* key;
    // A pointer to member names the field without naming an object. The same row can therefore
    // write into an AppState with s.*m.field and also be found again by comparing pointers, as
    // englishMessage does.
    QString TextTable::*field;
    // UTF-8, turned into a QString by textOf each time it is used. A %1 in it is a place that
    // fillMsg can fill: "Delete contact %1?" with "Ann" becomes "Delete contact Ann?".
    const char* english;
};

// The English texts, typos and double blanks included: other parts and the server's users know
// them as they stand.
const MessageText kMessages[] = {
    {"ok", &TextTable::ok, "OK"},
    {"moreinfo", &TextTable::moreinfo, "More Info..."},
    {"cancel", &TextTable::cancel, "Cancel"},
    {"email", &TextTable::email, "Email"},
    {"encrypted", &TextTable::encrypted, "Encrypted"},
    {"searchtitle", &TextTable::searchtitle, "Search for Friends"},
    {"searchingtext", &TextTable::searchingtext, "...searching..."},
    {"blockedcontacts", &TextTable::blockedcontacts, "Your BLOCKED Contacts"},
    {"synccontactstitle", &TextTable::synccontactstitle, "Sync Contacts"},
    {"delcontacts", &TextTable::delcontacts, "Delete Contacts"},
    {"blockcontacts", &TextTable::blockcontacts, "Block Contacts"},
    {"welcomeTitleTxt", &TextTable::welcomeTitleTxt, "Welcome to Quomar's Ozlet"},
    {"welcomeTitleTxt2", &TextTable::welcomeTitleTxt2,
     "Ozlet provides Instant Messaging, Voice and Video Calling, Voice and Video Messaging, and "
     "File/Picture Sharing services."},
    {"welcomeContentTxt", &TextTable::welcomeContentTxt,
     "Ozlet provides secure and encrypted instant messaging and file/picture sharing services "
     "FREE.\n\nOzlet also provides voice and video calling services for FREE."},
    {"welcomeContentTxt2", &TextTable::welcomeContentTxt2,
     "REMEMBER Instant Messaging, Picture Sharing, Voice and Video Calling are Free."},
    {"loggedinotherdevice", &TextTable::loggedinotherdevice,
     "You have been logged out due to being logged in on another device."},
    {"processingrequest", &TextTable::processingrequest, "Processing your call request ..."},
    {"forgotrequest", &TextTable::forgotrequest, "Accessing username/password reset. Please wait."},
    {"syncmsg", &TextTable::syncmsg, "This may take several minutes - do you wish to continue?"},
    {"syncprocess", &TextTable::syncprocess, "Syncing Contacts ... Please wait"},
    {"syncsuccess", &TextTable::syncsuccess, "Successfully syncronized contacts"},
    {"delcontact", &TextTable::delcontact, "Delete contact %1?"},
    {"delcontactsuccess", &TextTable::delcontactsuccess, "Sucessfully deleted contact"},
    {"loadingpic", &TextTable::loadingpic, "Loading incoming picture:"},
    {"sendingpic", &TextTable::sendingpic, "Sending media, please wait  ..."},
    {"incomingimfrom", &TextTable::incomingimfrom, "Incoming Text from "},
    {"filesent", &TextTable::filesent, "File Sent"},
    {"searchenter", &TextTable::searchenter, "Enter at least 3 characters to search."},
    {"searchnocontacts", &TextTable::searchnocontacts, "Search returned no contacts."},
    {"addcontactsuccess", &TextTable::addcontactsuccess, "Successfully invited contact"},
    {"updatecontactsuccess", &TextTable::updatecontactsuccess,
     "Successfully updated network contact"},
    {"blockcontactq", &TextTable::blockcontactq, "Block contact %1?"},
    {"blockcontactsuccess", &TextTable::blockcontactsuccess, "Successfully blocked contact"},
    {"unblockcontactsuccess", &TextTable::unblockcontactsuccess, "Successfully unblocked contact"},
    {"profilesuccess", &TextTable::profilesuccess, "Profile Updated."},
    {"delimhistorytitle", &TextTable::delimhistorytitle, "Delete Chat Files"},
    {"delimhistory", &TextTable::delimhistory,
     "Are you sure you want to delete your Chat history files? This will also delete them from "
     "your friend's phones."},
    {"regsuccess", &TextTable::regsuccess, "You are registered! You will now be logged in."},
    {"errorunpwd", &TextTable::errorunpwd, "Enter username and password."},
    {"errorlogin", &TextTable::errorlogin,
     "Error logging in.\nPlease enter valid username and password.\nIf you are not registered, use "
     "the register button."},
    {"errorloginnetwork", &TextTable::errorloginnetwork,
     "Error connecting to network.\nMake sure you are connected to the network, then try again."},
    {"errorforgot", &TextTable::errorforgot,
     "Please enter your email address you used when you registered, or tap on the email button "
     "below to email for help."},
    {"errorsync", &TextTable::errorsync,
     "Error syncronizing contacts - please check your network connection and try again."},
    {"errorstartim", &TextTable::errorstartim, "Please select contact to send instant message to."},
    {"errorsendingfile", &TextTable::errorsendingfile, "Error - check your network."},
    {"errordownloadfile", &TextTable::errordownloadfile, "Unable to download file."},
    {"errorunabletodisplay", &TextTable::errorunabletodisplay,
     "Unable to display file. Use Download button to download and open file."},
    {"errorincall", &TextTable::errorincall,
     "You are currently in a call. Hangup the call, then try again."},
    {"errorsearchnetwork", &TextTable::errorsearchnetwork,
     "Error retrieving search list. Please make sure you are connected to the network and try "
     "again."},
    {"erroraddcontact", &TextTable::erroraddcontact,
     "Error adding contact - please check your network connection and try again."},
    {"errorupdatingcontact", &TextTable::errorupdatingcontact,
     "Error updating contact - please check your network connection and try again."},
    {"errorblockcontact", &TextTable::errorblockcontact,
     "Error blocking contact - please check your network connection and try again."},
    {"errorunblockcontact", &TextTable::errorunblockcontact,
     "Error unblocking contact - please check your network connection and try again."},
    {"errordelcontact", &TextTable::errordelcontact,
     "Error removing contact - check your network connection and try again."},
    {"errorprofileentry", &TextTable::errorprofileentry, "Please enter the nickname and email."},
    {"errorprofileupdate", &TextTable::errorprofileupdate,
     "Unable to update profile. Make sure you are connected to the network and try again."},
    {"errorcontactprofile", &TextTable::errorcontactprofile,
     "Enter the contact display name, minimum of 3 characters."},
    {"errorregulength", &TextTable::errorregulength,
     "Username must be at least 6 characters long, no spaces."},
    {"errorregplength", &TextTable::errorregplength,
     "Password must be at least 6 characters long, no spaces."},
    {"errorregemail", &TextTable::errorregemail, "Invalid Email address."},
    {"errorregphone", &TextTable::errorregphone,
     "Invalid Mobile Phone Number. Enter your mobile phone number."},
    {"errorregpentry", &TextTable::errorregpentry,
     "Password must not contain special characters. Enter a-z, A-Z, 0-9 characters only."},
    {"errorreguentry", &TextTable::errorreguentry,
     "Username must not contain special characters. Enter a-z, A-Z, 0-9 characters only."},
    {"errorfileshare", &TextTable::errorfileshare, "Select contact, then select Share File."},
    {"errorcontactlist", &TextTable::errorcontactlist, "Error retreiving contact list"},
    {"errornetwork", &TextTable::errornetwork,
     "Error connecting to network. Check your network connection, then try again"},
    {"errorservice", &TextTable::errorservice, "Error connecting to service."},
    {"errormicinuse", &TextTable::errormicinuse,
     "Microphone is muted or in use by another application and may not available for your call."},
    {"errormicaccess", &TextTable::errormicaccess,
     "Quomar does not have access to your microphone. Go to Settings->Privacy->Microphone and "
     "allow access for Quomar."},
    {"errornumber", &TextTable::errornumber, "Enter a valid number to call"},
    {"errorp2pnumber", &TextTable::errorp2pnumber,
     "Please enter valid calling from and calling to numbers."},
    {"errorsms", &TextTable::errorsms,
     "Please select country, enter/select valid mobile number, and enter message to send "
     "SMS-Text."},
    {"errorpersonnotcontact", &TextTable::errorpersonnotcontact,
     "Error - the person you are contacting is not one of your contacts."},
    {"erroronanothercall", &TextTable::erroronanothercall, "%1 is on another voice/video call."},
    {"errornolocation", &TextTable::errornolocation, "Location is not available."},
    {"butactIM", &TextTable::butactIM, "Incoming Text"},
    {"msgactIM", &TextTable::msgactIM, "Incoming Text from %1, answer?"},
    {"notactIM", &TextTable::notactIM, "Incoming Text from %1"},
    {"butactCall", &TextTable::butactCall, "Incoming Call"},
    {"msgactCall", &TextTable::msgactCall, "Incoming call from %1, answer?"},
    {"notactCall", &TextTable::notactCall, "Incoming Call from %1"},
    {"butactCCall", &TextTable::butactCCall, "Group Call"},
    {"msgactCCall", &TextTable::msgactCCall, "Group Call from %1, answer?"},
    {"notactCCall", &TextTable::notactCCall, "Group Call from %1"},
    {"butactVCall", &TextTable::butactVCall, "Incoming Call"},
    {"msgactVCall", &TextTable::msgactVCall, "Incoming video call from %1, answer?"},
    {"notactVCall", &TextTable::notactVCall, "Incoming Call from %1"},
    {"butactGC", &TextTable::butactGC, "Group Chat"},
    {"msgactGC", &TextTable::msgactGC, "Group Chat from %1, answer?"},
    {"notactGC", &TextTable::notactGC, "Group Chat from %1"},
    {"butactRequest", &TextTable::butactRequest, "Contact Request"},
    {"msgactRequest", &TextTable::msgactRequest,
     "Incoming Contact Request from %1, add to your contacts?"},
    {"notactRequest", &TextTable::notactRequest, "Friend request from %1"},
    {"butactRFile", &TextTable::butactRFile, "Receive File"},
    {"msgactRFile", &TextTable::msgactRFile, "Incoming file from %1, receive?"},
    {"notactRFile", &TextTable::notactRFile, "Incoming file from %1"},
    {"butactAVMessage", &TextTable::butactAVMessage, "AV Message"},
    {"msgactAVMessage", &TextTable::msgactAVMessage, "Incoming audio-video message from %1, play?"},
    {"notactAVMessage", &TextTable::notactAVMessage, "AV Message from %1"},
    {"menusphere", &TextTable::menusphere, "OzletSphere"},
    {"menunear", &TextTable::menunear, "Who's Near"},
    {"menuavmessage", &TextTable::menuavmessage, "Attachments"},
    {"menusms", &TextTable::menusms, "Send SMS-Text"},
    {"menuadd", &TextTable::menuadd, "Search for friends"},
    {"menuinvite", &TextTable::menuinvite, "Invite/Share"},
    {"menuprofile", &TextTable::menuprofile, "Profile"},
    {"menurecents", &TextTable::menurecents, "Call Records"},
    {"menusettings", &TextTable::menusettings, "Settings"},
    {"menusync", &TextTable::menusync, "Sync Contacts"},
    {"menuhelp", &TextTable::menuhelp, "Help About"},
    {"menulogout", &TextTable::menulogout, "Logout Clear"},
    {"menulogoutclear", &TextTable::menulogoutclear, "Logout Clear"},
    {"menuexit", &TextTable::menuexit, "Exit"},
    {"picklistjovout", &TextTable::picklistjovout, "Choose Contact"},
    {"picklistjwfrom", &TextTable::picklistjwfrom, "Call From"},
    {"picklistjwto", &TextTable::picklistjwto, "Call To Contact"},
    {"picklistcountry", &TextTable::picklistcountry, "Contact's Country"},
    {"picklistsmsto", &TextTable::picklistsmsto, "SMS To Contact"},
    {"picklisthomecountry", &TextTable::picklisthomecountry, "Your Home Country"},
    {"picklistlanguage", &TextTable::picklistlanguage, "Choose Language"},
    {"picklistoperator", &TextTable::picklistoperator, "Choose Operator"},
};

// One caption on one screen. A row has either its own English text or a message to copy, with the
// other pointer null; englishCaption looks at fromMessage first, so a row that set both would
// ignore its own text.
struct CaptionText {
    // Compared as text with the objectName of the screen panel in applyCaptions, so renaming a
    // panel object without changing its rows here leaves its controls unwritten.
    const char* panel;
    // Unique only within its panel: "getFile" is "Choose File" on sendfileTab and "View" on
    // receivefileTab. Lookups need both names.
    const char* control;
    // Reported to the callers of captionSlots. writeCaption does not read it and goes by the class
    // of the widget it is given.
    CaptionKind kind;
    const char* english;             // null: the caption copies a message
    QString TextTable::*fromMessage; // the message it copies, or null
    // Returns the caption's place in the given table. The captions sit in one nested struct for
    // each screen, and a pointer to member of Captions cannot reach into a nested member, so each
    // row carries a small function instead. The lambdas capture nothing, which is what lets them
    // convert to this plain function pointer.
    QString& (*field)(Captions&);
    // Information for the callers of captionSlots only. applyCaptions does not read it: it looks
    // for the control each time and writes the caption as soon as the control is there. Rows that
    // leave it out get false.
    bool waiting = false; // the control's owner has not laid it out yet
};

// Marks a caption whose control comes with its screen's owner.
constexpr bool Waiting = true;

// The row order is the order in which captionSlots lists the captions and applyCaptions writes
// them. The seven "...Secure" rows of contactSelectTab copy one message, so a change to the
// English of "encrypted" changes seven captions at once; the first four welcomeTab rows copy their
// messages in the same way. The table holds pointers and no QString; the strings are built when
// they are needed.
const CaptionText kCaptions[] = {
    {"LoginTab", "ltitle", CaptionKind::Text, "Enter Username and Password", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.ltitle; }},
    {"LoginTab", "lusernamecap", CaptionKind::Text, "Username:", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.lusernamecap; }},
    {"LoginTab", "lpasswordcap", CaptionKind::Text, "Password:", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.lpasswordcap; }},
    {"LoginTab", "ButForgot", CaptionKind::Label, "Forgot Username/Password", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.ButForgot; }},
    {"LoginTab", "ButLogin", CaptionKind::Label, "Login", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.ButLogin; }},
    {"LoginTab", "ButRegister", CaptionKind::Label, "Sign Up", nullptr,
     [](Captions& c) -> QString& { return c.LoginTab.ButRegister; }},
    {"forgotTab", "title", CaptionKind::Text, "Forgot Username/Password", nullptr,
     [](Captions& c) -> QString& { return c.forgotTab.title; }},
    {"forgotTab", "desc", CaptionKind::Text,
     "Enter the email address you used when you registered. Your password will be reset and "
     "emailed to this address.",
     nullptr, [](Captions& c) -> QString& { return c.forgotTab.desc; }},
    {"forgotTab", "reset", CaptionKind::Label, "Reset", nullptr,
     [](Captions& c) -> QString& { return c.forgotTab.reset; }},
    {"forgotTab", "cancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.forgotTab.cancel; }},
    {"contactSelectTab", "deleteTxt", CaptionKind::Text, "Delete", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.deleteTxt; }},
    {"contactSelectTab", "editTxt", CaptionKind::Text, "Edit", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.editTxt; }},
    {"contactSelectTab", "closeContactsTxt", CaptionKind::Text, "Close", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.closeContactsTxt; }},
    {"contactSelectTab", "imTxt", CaptionKind::Text, "Chat", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.imTxt; }},
    {"contactSelectTab", "callTxt", CaptionKind::Text, "Call", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.callTxt; }},
    {"contactSelectTab", "videoTxt", CaptionKind::Text, "Video Call", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.videoTxt; }},
    {"contactSelectTab", "shareTxt", CaptionKind::Text, "Send File", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.shareTxt; }},
    {"contactSelectTab", "locationTxt", CaptionKind::Text, "Location", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.locationTxt; }},
    {"contactSelectTab", "callMTxt", CaptionKind::Text, "Voice Message", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.callMTxt; }},
    {"contactSelectTab", "videoMTxt", CaptionKind::Text, "Video Message", nullptr,
     [](Captions& c) -> QString& { return c.contactSelectTab.videoMTxt; }},
    {"contactSelectTab", "imSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.imSecure; }, Waiting},
    {"contactSelectTab", "callSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.callSecure; }, Waiting},
    {"contactSelectTab", "vcallSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.vcallSecure; }, Waiting},
    {"contactSelectTab", "fileSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.fileSecure; }, Waiting},
    {"contactSelectTab", "voicemessageSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.voicemessageSecure; }, Waiting},
    {"contactSelectTab", "videomessageSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.videomessageSecure; }, Waiting},
    {"contactSelectTab", "locationSecure", CaptionKind::Text, nullptr, &TextTable::encrypted,
     [](Captions& c) -> QString& { return c.contactSelectTab.locationSecure; }, Waiting},
    {"logsdeleteTab", "DeleteAll", CaptionKind::Label, "Delete All", nullptr,
     [](Captions& c) -> QString& { return c.logsdeleteTab.DeleteAll; }},
    {"logsdeleteTab", "DeleteSelected", CaptionKind::Label, "Delete Selected", nullptr,
     [](Captions& c) -> QString& { return c.logsdeleteTab.DeleteSelected; }},
    {"JovOutDial", "ccounter", CaptionKind::Text, "Enter Number to Call", nullptr,
     [](Captions& c) -> QString& { return c.JovOutDial.ccounter; }},
    {"JovOutDial", "ButClear", CaptionKind::Label, "Clear", nullptr,
     [](Captions& c) -> QString& { return c.JovOutDial.ButClear; }, Waiting},
    {"JovOutDial", "ButDel", CaptionKind::Label, "Delete", nullptr,
     [](Captions& c) -> QString& { return c.JovOutDial.ButDel; }, Waiting},
    {"JovOutDial", "ButCall", CaptionKind::Label, "Call", nullptr,
     [](Captions& c) -> QString& { return c.JovOutDial.ButCall; }, Waiting},
    {"JovOutDial", "ButEndCall", CaptionKind::Label, "End Call", nullptr,
     [](Captions& c) -> QString& { return c.JovOutDial.ButEndCall; }, Waiting},
    {"jwcTab", "jwcTitleTxt", CaptionKind::Text, "Phone to Phone Call", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.jwcTitleTxt; }, Waiting},
    {"jwcTab", "jwcCallFromTxt", CaptionKind::Text, "Call From", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.jwcCallFromTxt; }, Waiting},
    {"jwcTab", "jwcCallToTxt", CaptionKind::Text, "Call To", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.jwcCallToTxt; }, Waiting},
    {"jwcTab", "cboxmyid", CaptionKind::Label, "Hide My Caller ID", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.cboxmyid; }, Waiting},
    {"jwcTab", "cboxfid", CaptionKind::Label, "Hide Friends Caller ID", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.cboxfid; }, Waiting},
    {"jwcTab", "jwcCall", CaptionKind::Label, "Call", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.jwcCall; }, Waiting},
    {"jwcTab", "jwcRate", CaptionKind::Label, "Rate", nullptr,
     [](Captions& c) -> QString& { return c.jwcTab.jwcRate; }, Waiting},
    {"smsTab", "smssend", CaptionKind::Label, "Send", nullptr,
     [](Captions& c) -> QString& { return c.smsTab.smssend; }, Waiting},
    {"smsTab", "smsrate", CaptionKind::Label, "Rate", nullptr,
     [](Captions& c) -> QString& { return c.smsTab.smsrate; }, Waiting},
    {"jjTab", "Endjjcall", CaptionKind::Label, "End Call", nullptr,
     [](Captions& c) -> QString& { return c.jjTab.Endjjcall; }},
    {"sendfileTab", "sendToCap", CaptionKind::Text, "Send File To:", nullptr,
     [](Captions& c) -> QString& { return c.sendfileTab.sendToCap; }},
    {"sendfileTab", "getFile", CaptionKind::Label, "Choose File", nullptr,
     [](Captions& c) -> QString& { return c.sendfileTab.getFile; }},
    {"sendfileTab", "cancelFile", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.sendfileTab.cancelFile; }},
    {"sendfileTab", "closeFile", CaptionKind::Label, "Close", nullptr,
     [](Captions& c) -> QString& { return c.sendfileTab.closeFile; }},
    {"sendfileTab", "sendFileCap", CaptionKind::Text, "Sending File:", nullptr,
     [](Captions& c) -> QString& { return c.sendfileTab.sendFileCap; }},
    {"receivefileTab", "receiveFromCap", CaptionKind::Text, "Receive File From:", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.receiveFromCap; }},
    {"receivefileTab", "getFile", CaptionKind::Label, "View", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.getFile; }},
    {"receivefileTab", "downloadFile", CaptionKind::Label, "Download", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.downloadFile; }},
    {"receivefileTab", "closeFile", CaptionKind::Label, "Close", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.closeFile; }},
    {"receivefileTab", "cancelFile", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.cancelFile; }},
    {"receivefileTab", "receiveFileCap", CaptionKind::Text, "Receiving File:", nullptr,
     [](Captions& c) -> QString& { return c.receivefileTab.receiveFileCap; }},
    {"callhistoryTab", "chtitle", CaptionKind::Text, "Chats", nullptr,
     [](Captions& c) -> QString& { return c.callhistoryTab.chtitle; }},
    {"callhistoryTab", "messages", CaptionKind::Label, "Texts", nullptr,
     [](Captions& c) -> QString& { return c.callhistoryTab.messages; }},
    {"callhistoryTab", "calls", CaptionKind::Label, "Calls", nullptr,
     [](Captions& c) -> QString& { return c.callhistoryTab.calls; }},
    {"inviteTab", "invitetitle", CaptionKind::Text, "Invite Friends to Ozlet", nullptr,
     [](Captions& c) -> QString& { return c.inviteTab.invitetitle; }},
    {"inviteTab", "typestitle", CaptionKind::Text, "Invite friends by email or sms-text message",
     nullptr, [](Captions& c) -> QString& { return c.inviteTab.typestitle; }},
    {"inviteTab", "Email", CaptionKind::Label, "Email", nullptr,
     [](Captions& c) -> QString& { return c.inviteTab.Email; }},
    {"inviteTab", "Webmail", CaptionKind::Label, "WebMail", nullptr,
     [](Captions& c) -> QString& { return c.inviteTab.Webmail; }},
    {"inviteTab", "sms", CaptionKind::Label, "SMS-Text", nullptr,
     [](Captions& c) -> QString& { return c.inviteTab.sms; }},
    {"inviteTab", "cancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.inviteTab.cancel; }},
    {"searchTab", "ButSSearch", CaptionKind::Label, "Search", nullptr,
     [](Captions& c) -> QString& { return c.searchTab.ButSSearch; }},
    {"searchTab", "ButSSuggest", CaptionKind::Label, "Suggest", nullptr,
     [](Captions& c) -> QString& { return c.searchTab.ButSSuggest; }},
    {"searchTab", "ButSAddPhone", CaptionKind::Label, "Show Blocked", nullptr,
     [](Captions& c) -> QString& { return c.searchTab.ButSAddPhone; }},
    {"searchTab", "ButSCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.searchTab.ButSCancel; }},
    {"profileTab", "ptitle", CaptionKind::Text, "Profile Edit", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.ptitle; }},
    {"profileTab", "nicknameTxt", CaptionKind::Text, "NICK NAME:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.nicknameTxt; }},
    {"profileTab", "fnameTxt", CaptionKind::Text, "FIRST NAME:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.fnameTxt; }},
    {"profileTab", "lnameTxt", CaptionKind::Text, "LAST NAME:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.lnameTxt; }},
    {"profileTab", "pnumberTxt", CaptionKind::Text, "PRIMARY:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.pnumberTxt; }},
    {"profileTab", "mnumberTxt", CaptionKind::Text, "MOBILE:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.mnumberTxt; }},
    {"profileTab", "emailTxt", CaptionKind::Text, "EMAIL:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.emailTxt; }},
    {"profileTab", "calleridTxt", CaptionKind::Text, "CallerID #:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.calleridTxt; }},
    {"profileTab", "countryTxt", CaptionKind::Text, "HOME COUNTRY:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.countryTxt; }},
    {"profileTab", "statusTxt", CaptionKind::Text, "STATUS:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.statusTxt; }},
    {"profileTab", "ButPSave", CaptionKind::Label, "Save", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.ButPSave; }},
    {"profileTab", "ButPCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.ButPCancel; }},
    {"profileTab", "encryptedTxt", CaptionKind::Text, "ENCRYPTED:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.encryptedTxt; }},
    {"profileTab", "sharingTxt", CaptionKind::Text, "SHARING:", nullptr,
     [](Captions& c) -> QString& { return c.profileTab.sharingTxt; }},
    {"optionsTab", "coTitle", CaptionKind::Text, "Settings", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.coTitle; }},
    {"optionsTab", "LanguageCap", CaptionKind::Text, "Language", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.LanguageCap; }},
    {"optionsTab", "DelIMFilesCap", CaptionKind::Text, "Delete All Chat History", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.DelIMFilesCap; }},
    {"optionsTab", "optionsDeleteIM", CaptionKind::Label, "Delete", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.optionsDeleteIM; }},
    {"optionsTab", "IncomingCallCap", CaptionKind::Text, "Incoming Call/Videocall Ring", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.IncomingCallCap; }},
    {"optionsTab", "RingCap", CaptionKind::Text, "Ring", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.RingCap; }},
    {"optionsTab", "IncomingIMCap", CaptionKind::Text, "Incoming Message", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.IncomingIMCap; }},
    {"optionsTab", "IMCap", CaptionKind::Text, "Sound", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.IMCap; }},
    {"optionsTab", "ActivityCap", CaptionKind::Text, "Activity Lookup Interval (sec)", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.ActivityCap; }},
    {"optionsTab", "StatusCap", CaptionKind::Text, "Status Update Interval (sec)", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.StatusCap; }},
    {"optionsTab", "optionsSave", CaptionKind::Label, "Save", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.optionsSave; }},
    {"optionsTab", "optionsClose", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.optionsTab.optionsClose; }},
    {"networkContactTab", "nctitle", CaptionKind::Text, "Edit Network Contact", nullptr,
     [](Captions& c) -> QString& { return c.networkContactTab.nctitle; }},
    {"networkContactTab", "ncdnamecap", CaptionKind::Text, "Display Name", nullptr,
     [](Captions& c) -> QString& { return c.networkContactTab.ncdnamecap; }},
    {"networkContactTab", "ButSave", CaptionKind::Label, "Save", nullptr,
     [](Captions& c) -> QString& { return c.networkContactTab.ButSave; }},
    {"networkContactTab", "ButCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.networkContactTab.ButCancel; }},
    {"RegisterTab", "aboutTitleTxt", CaptionKind::Text, "", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.aboutTitleTxt; }},
    {"RegisterTab", "rtitle", CaptionKind::Text, "Enter ALL fields to Register", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.rtitle; }},
    {"RegisterTab", "rusernameTxt", CaptionKind::Text, "Username:", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.rusernameTxt; }},
    {"RegisterTab", "rpasswordTxt", CaptionKind::Text, "Password:", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.rpasswordTxt; }},
    {"RegisterTab", "remailTxt", CaptionKind::Text, "Email:", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.remailTxt; }},
    {"RegisterTab", "rnnameTxt", CaptionKind::Text, "NickName:", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.rnnameTxt; }},
    {"RegisterTab", "ButRRegister", CaptionKind::Label, "Register", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.ButRRegister; }},
    {"RegisterTab", "ButRCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.ButRCancel; }},
    {"RegisterTab", "actCodeTxt", CaptionKind::Text, "Enter your Mobile Phone Number", nullptr,
     [](Captions& c) -> QString& { return c.RegisterTab.actCodeTxt; }},
    {"phonenumberTab", "pntitle", CaptionKind::Text, "Contact Suggestions", nullptr,
     [](Captions& c) -> QString& { return c.phonenumberTab.pntitle; }},
    {"phonenumberTab", "pncap", CaptionKind::Text,
     "Enter Your Phone Number for the Ozlet Contact Suggestion Engine to Suggest Contacts", nullptr,
     [](Captions& c) -> QString& { return c.phonenumberTab.pncap; }},
    {"phonenumberTab", "ButSuggest", CaptionKind::Label, "Suggest", nullptr,
     [](Captions& c) -> QString& { return c.phonenumberTab.ButSuggest; }},
    {"phonenumberTab", "ButCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.phonenumberTab.ButCancel; }},
    {"welcomeTab", "welcomeTitleTxt", CaptionKind::Text, nullptr, &TextTable::welcomeTitleTxt,
     [](Captions& c) -> QString& { return c.welcomeTab.welcomeTitleTxt; }, Waiting},
    {"welcomeTab", "welcomeTitleTxt2", CaptionKind::Text, nullptr, &TextTable::welcomeTitleTxt2,
     [](Captions& c) -> QString& { return c.welcomeTab.welcomeTitleTxt2; }, Waiting},
    {"welcomeTab", "welcomeContentTxt", CaptionKind::Text, nullptr, &TextTable::welcomeContentTxt,
     [](Captions& c) -> QString& { return c.welcomeTab.welcomeContentTxt; }, Waiting},
    {"welcomeTab", "welcomeContentTxt2", CaptionKind::Text, nullptr, &TextTable::welcomeContentTxt2,
     [](Captions& c) -> QString& { return c.welcomeTab.welcomeContentTxt2; }, Waiting},
    {"welcomeTab", "welcomeClose", CaptionKind::Label, "I'm ready, let me into Ozlet.", nullptr,
     [](Captions& c) -> QString& { return c.welcomeTab.welcomeClose; }, Waiting},
    {"aboutTab", "aboutTitleTxt", CaptionKind::Text, "About", nullptr,
     [](Captions& c) -> QString& { return c.aboutTab.aboutTitleTxt; }},
    {"aboutTab", "aboutHelpTitleTxt", CaptionKind::Text, "Need Help?", nullptr,
     [](Captions& c) -> QString& { return c.aboutTab.aboutHelpTitleTxt; }},
    {"aboutTab", "aboutHelpContentTxt", CaptionKind::Text, "Email customer service at: ", nullptr,
     [](Captions& c) -> QString& { return c.aboutTab.aboutHelpContentTxt; }},
    {"aboutTab", "aboutClose", CaptionKind::Label, "Close", nullptr,
     [](Captions& c) -> QString& { return c.aboutTab.aboutClose; }},
    {"aboutTab", "aboutButEmailHelp", CaptionKind::Label, "email", nullptr,
     [](Captions& c) -> QString& { return c.aboutTab.aboutButEmailHelp; }},
    {"picklistTab", "picklistCancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.picklistTab.picklistCancel; }},
    {"contactTab", "recents", CaptionKind::Text, "RECENTS", nullptr,
     [](Captions& c) -> QString& { return c.contactTab.recents; }},
    {"contactTab", "contacts", CaptionKind::Text, "CONTACTS", nullptr,
     [](Captions& c) -> QString& { return c.contactTab.contacts; }},
    {"contactTab", "phone", CaptionKind::Text, "PHONE", nullptr,
     [](Captions& c) -> QString& { return c.contactTab.phone; }},
    {"noContactsTab", "close", CaptionKind::Label, "X", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.close; }},
    {"noContactsTab", "title1", CaptionKind::Text, "No contacts yet", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.title1; }},
    {"noContactsTab", "title2", CaptionKind::Text,
     "Find the friends who already use Ozlet and add them to your contacts.", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.title2; }},
    {"noContactsTab", "search", CaptionKind::Label, "Search for Friends", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.search; }},
    {"noContactsTab", "invitetitle", CaptionKind::Text,
     "Not on Ozlet yet? Invite them by email or text message.", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.invitetitle; }},
    {"noContactsTab", "share", CaptionKind::Label, "Invite Friends", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.share; }},
    {"noContactsTab", "ozlet", CaptionKind::Label, "Contacts", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.ozlet; }},
    {"noContactsTab", "phone", CaptionKind::Label, "Phone Book", nullptr,
     [](Captions& c) -> QString& { return c.noContactsTab.phone; }},
    {"groupTab", "newSel", CaptionKind::Text, "New", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.newSel; }},
    {"groupTab", "callSel", CaptionKind::Text, "Call", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.callSel; }},
    {"groupTab", "chat", CaptionKind::Label, "CHAT", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.chat; }},
    {"groupTab", "post", CaptionKind::Label, "POST", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.post; }},
    {"groupTab", "manage", CaptionKind::Label, "Manage", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.manage; }},
    {"groupTab", "concall", CaptionKind::Label, "Call", nullptr,
     [](Captions& c) -> QString& { return c.groupTab.concall; }},
    {"groupManageTab", "Delete", CaptionKind::Label, "Delete", nullptr,
     [](Captions& c) -> QString& { return c.groupManageTab.Delete; }},
    {"groupManageTab", "New", CaptionKind::Label, "New", nullptr,
     [](Captions& c) -> QString& { return c.groupManageTab.New; }},
    {"groupManageTab", "Save", CaptionKind::Label, "Save", nullptr,
     [](Captions& c) -> QString& { return c.groupManageTab.Save; }},
    {"groupManageTab", "Cancel", CaptionKind::Label, "Cancel", nullptr,
     [](Captions& c) -> QString& { return c.groupManageTab.Cancel; }},
    {"groupNewTab", "done", CaptionKind::Label, "Done", nullptr,
     [](Captions& c) -> QString& { return c.groupNewTab.done; }},
    {"groupPostTab", "send", CaptionKind::Label, "Send", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.send; }},
    {"groupPostTab", "close", CaptionKind::Label, "Close", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.close; }},
    {"groupPostTab", "sendPic", CaptionKind::Label, "Picture", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.sendPic; }},
    {"groupPostTab", "sendCam", CaptionKind::Label, "Camera", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.sendCam; }},
    {"groupPostTab", "sendVid", CaptionKind::Label, "Video", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.sendVid; }},
    {"groupPostTab", "draw", CaptionKind::Label, "Draw", nullptr,
     [](Captions& c) -> QString& { return c.groupPostTab.draw; }},
};

// Two texts read differently between the start-up step and the first English assignment.
struct StartupText {
    // Must also have a row in kMessages, or the later English assignment would leave the start-up
    // wording in place.
    QString TextTable::*field;
    const char* text;
};

// Written over the English messages by setStartupTexts. The search text is "...Searching..." from
// then until setlanguage runs with "EN", which puts the "...searching..." of kMessages in its
// place; "Group call from %1, answer?" turns into "Group Call from %1, answer?" at the same
// moment.
const StartupText kStartupTexts[] = {
    {&TextTable::searchingtext, "...Searching..."},
    {&TextTable::msgactCCall, "Group call from %1, answer?"},
};

// A non-null text, also for "".
QString textOf(const char* utf8) {
    // Decodes as UTF-8 whatever the locale, so a table text may hold characters outside ASCII.
    QString t = QString::fromUtf8(utf8);
    // Null is kept for "not assigned yet". If a table text came out null, applyCaptions and
    // messageOr would take an assigned text for a missing one. A null pointer handed in also ends
    // up as an empty, non-null string here.
    if (t.isNull())
        t = QStringLiteral("");
    return t;
}

// Overwrites every message that has a row, whatever it held before, so texts that differ from the
// table have to be set after this call. It touches neither the captions nor any widget.
void assignEnglishMessages(AppState& s) {
    // The member selection m.field binds tighter than .*, so this reads as s.*(m.field). It
    // compiles because AppState has TextTable as a base, which makes the messages direct members
    // of the state.
    for (const MessageText& m : kMessages)
        s.*m.field = textOf(m.english);
}

// A caption's English text: its own, or that of the message it copies; the help text ends in
// the operator's support address.
QString englishCaption(const AppState& s, const CaptionText& c) {
    // Takes the wording from kMessages and not from the live message in the state. A caption that
    // copies a message therefore gets the same text whether or not the messages were assigned
    // before it. For contactSelectTab's imSecure the result is "Encrypted".
    if (c.fromMessage != nullptr)
        return englishMessage(c.fromMessage);
    // Reached only by rows with a text of their own; for these c.english is not null.
    QString text = textOf(c.english);
    // Both names are compared because a control name alone does not identify a caption. The names
    // are C strings, so == would compare addresses and not the letters. The table text ends in a
    // blank, which parts it from the address appended here.
    if (qstrcmp(c.panel, "aboutTab") == 0 && qstrcmp(c.control, "aboutHelpContentTxt") == 0)
        text += supportAddress(s);
    // Not null, since textOf does not return null and appending keeps it so. englishCaptionOf
    // relies on this to keep null free for "no such caption".
    return text;
}

// Picks the setter by the widget's actual class, trying the classes in the order written and
// stopping at the first that fits. A widget of another class is left as it is, as is a null
// pointer, because qobject_cast gives null for both. To let a new kind of control carry captions,
// add a branch here as well as its table rows.
void writeCaption(QWidget* control, const QString& text) {
    // qobject_cast works on the meta-object, so each class tested in this chain has to declare
    // Q_OBJECT.
    if (auto* label = qobject_cast<ui::Label*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<ui::Button*>(control))
        button->setCaption(text);
    else if (auto* box = qobject_cast<ui::CheckBox*>(control))
        box->setCaption(text);
    else if (auto* input = qobject_cast<ui::TextInput*>(control))
        input->setText(text);
}

} // namespace

// Reads the setting anew on each call and keeps no copy. The help caption is different: once
// setlanguage has assigned it, the address is part of the stored text, and a changed setting shows
// there only after the next assignment.
QString supportAddress(const AppState& s) {
    // s.platform.settings is used without a test, so it has to be set before anything asks for the
    // address. That includes setlanguage with "EN" and an applyCaptions run that meets the
    // unassigned help caption.
    return s.platform.settings->value(QStringLiteral("support/email"));
}

// First step for the texts: offers the languages, gives the messages their first wording and loads
// the countries. It assigns no caption and leaves s.language to setlanguage, so screens drawn in
// between get their English captions through the fallback in applyCaptions. Calling it after
// setlanguage would bring the two start-up wordings back.
void setStartupTexts(AppState& s) {
    // Built aside and then assigned whole, so a second call replaces the list and does not add the
    // languages twice.
    RecordList langs;
    // The label is the language's name, the data its code. "EN" has to stay exactly the code that
    // setlanguage compares with, or choosing this row would no longer assign the English texts.
    langs.append(
        {{rowfield::label, QStringLiteral("English")}, {rowfield::data, QStringLiteral("EN")}});
    // With this code setlanguage records the choice and returns, so the texts stay as they are.
    langs.append(
        {{rowfield::label, QStringLiteral("Czech")}, {rowfield::data, QStringLiteral("CZ")}});
    s.dplang = langs;

    // Must come before the loop below: the other way round, the two start-up wordings would be
    // overwritten at once.
    assignEnglishMessages(s);
    // Two rows, so two messages change; the others keep the English they were given just above.
    for (const StartupText& t : kStartupTexts)
        s.*t.field = textOf(t.text);

    loadcountry(s);
}

// Records the chosen language and, for "EN", refreshes everything in one go: messages, stored
// captions, then the widgets. It can be called again at any time after start-up; it starts from
// the tables and not from earlier texts, so repeating it gives the same result.
void setlanguage(AppState& s, const QString& lang) {
    // Stored before the test, so the choice is kept even for a code that changes no text.
    s.language = lang;
    // The comparison is case-sensitive: "en" returns here just as "CZ" does. Returning leaves the
    // state alone, so after "EN" followed by "CZ" the messages and captions are still the English
    // ones.
    if (lang != QLatin1String("EN"))
        return; // other codes bring no texts of their own

    // Also ends the start-up wordings, since both of those fields have rows in the message table.
    assignEnglishMessages(s);
    // From here on the captions are non-null, and applyCaptions uses these stored texts and no
    // longer its fallback. A caption changed elsewhere in s.captions is set back to English by
    // this loop.
    for (const CaptionText& c : kCaptions)
        c.field(s.captions) = englishCaption(s, c);

    // Last, because it reads the captions the loop has just stored; run earlier, it would put the
    // previous texts on the screens. Controls that are not laid out yet are passed over, but their
    // captions are already stored for a later run.
    applyCaptions(s);
}

// Lists each caption with its names, kind, current text and waiting mark, in table order. The text
// is the stored one without the English fallback, so a caption that was not assigned is listed
// with a null text even while its screen shows English; englishCaptionOf gives the wording for
// such a case.
QList<CaptionSlot> captionSlots(const AppState& s) {
    // The state is const here, and the row functions need a Captions they could write to. Reading
    // through a local copy avoids casting const away, and copying QStrings is cheap because they
    // share their data until one is changed.
    Captions current = s.captions; // the accessors take a mutable table
    QList<CaptionSlot> list;
    // std::size gives an unsigned count while QList counts in the signed qsizetype, hence the
    // cast. The list grows to exactly this size, so it allocates once.
    list.reserve(static_cast<qsizetype>(std::size(kCaptions)));
    for (const CaptionText& c : kCaptions)
        list.append({QString::fromUtf8(c.panel), QString::fromUtf8(c.control), c.kind,
                     c.field(current), c.waiting});
    return list;
}

// Pairs each message key with the text the state holds now, in table order. This shows the
// start-up wordings before setlanguage has run with "EN" and the table's wordings after it. A null
// text is passed on and not replaced, unlike in messageOr.
QList<std::pair<QString, QString>> messageTexts(const AppState& s) {
    QList<std::pair<QString, QString>> texts;
    texts.reserve(static_cast<qsizetype>(std::size(kMessages)));
    // Walks the table and not the fields of TextTable, so a field without a row does not appear.
    for (const MessageText& m : kMessages)
        texts.append({QString::fromUtf8(m.key), s.*m.field});
    return texts;
}

// The English text of one caption, whatever is stored in s.captions or shown on the screen. For
// "receivefileTab" and "getFile" it is "View"; for the help text of aboutTab it includes the
// support address. The names are matched exactly, upper and lower case included.
QString englishCaptionOf(const AppState& s, const QString& panel, const QString& control) {
    // A plain search from the top is enough for a table of this size. If two rows ever had the
    // same names, the first would answer here, while applyCaptions would write both and leave the
    // later one showing.
    for (const CaptionText& c : kCaptions) {
        if (panel == QLatin1String(c.panel) && control == QLatin1String(c.control))
            return englishCaption(s, c);
    }
    // Null tells the caller that no such caption exists; a caption that was found gives a non-null
    // text, even when it is empty.
    return QString();
}

// Finds a message's English text by its field. It needs no AppState, so it gives the table's
// wording even while the state holds another: for searchingtext it returns "...searching..."
// during start-up too.
QString englishMessage(QString TextTable::*field) {
    for (const MessageText& m : kMessages) {
        // Compares pointers to members, that is, which field is meant and not what it contains.
        // Two messages with equal English, such as butactCall and butactVCall, are still told
        // apart.
        if (m.field == field)
            return textOf(m.english);
    }
    // Reached only for a field without a row in the table. Since messageOr passes this result on,
    // such a field can still come out null there.
    return QString();
}

// The message to show now: the state's text if one was assigned, else the English one. It makes
// messages usable before setStartupTexts has run, and it does not store the fallback in the state.
QString messageOr(const AppState& s, QString TextTable::*field) {
    const QString& text = s.*field;
    // Tests isNull and not isEmpty, so a message that was set to an empty text on purpose stays
    // empty and does not fall back to English.
    return text.isNull() ? englishMessage(field) : text;
}

// Replaces each %1 by v1 and, if v2 is not null, each %2 by v2, in one pass from left to right.
// Inserted values are not looked at again, so a contact who is called "%2" appears under just that
// name; replacing one mark after the other in the whole string would fill that in too. There is no
// way to escape a mark: "%%1" with "Ann" gives "%Ann".
QString fillMsg(const QString& text, const QString& v1, const QString& v2) {
    // Hands a missing text back as null, so that the caller can still tell it from a text that was
    // filled in.
    if (text.isNull())
        return text;
    QString out;
    // Enough room when each mark occurs at most once. With more marks the string simply grows, so
    // this affects speed and not the result.
    out.reserve(text.size() + v1.size() + v2.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound is tested before the next character is read. A % at the very end has nothing
        // after it and is copied as an ordinary character.
        if (text.at(i) == u'%' && i + 1 < text.size()) {
            // Only this one character decides, so "%12" is the mark %1 followed by a 2: with "Ann"
            // it gives "Ann2".
            const QChar next = text.at(i + 1);
            // %1 is replaced even when v1 is null or empty; the mark then just disappears.
            if (next == u'1') {
                out += v1;
                // Steps over the digit. Together with the loop's own ++i this moves past both
                // characters of the mark; without it the 1 would be copied after the value.
                ++i;
                continue;
            }
            // A null v2 means that the caller has no second value, and %2 then stays in the text
            // as written. An empty, non-null v2 removes the mark.
            if (next == u'2' && !v2.isNull()) {
                out += v2;
                ++i;
                continue;
            }
        }
        // Ordinary characters end up here, and so does a % that starts no mark, such as the one in
        // "50% off". Only the % itself is copied; the character after it gets its own turn and may
        // start a mark.
        out += text.at(i);
    }
    return out;
}

} // namespace ozlet

namespace ozlet {

// Writes captions to the controls that exist at the moment: those of one screen if its name is
// given, else those of all screens. It changes widgets only and leaves s.captions alone, so it may
// be repeated, for instance with the screen's name once more of its controls are laid out. An
// empty but non-null name matches no screen.
void applyCaptions(AppState& s, const QString& only) {
    // Gathered once, so that each caption row costs a hash lookup and not another walk through the
    // panels. The map only borrows the pointers and is gone when the function returns.
    QHash<QString, ui::ScreenPanel*> panels;
    // If two panels had the same objectName, the later one would replace the earlier in the map
    // and alone receive the captions.
    for (ui::ScreenPanel* panel : allPanels(s))
        panels.insert(panel->objectName(), panel);
    for (const CaptionText& c : kCaptions) {
        // Null and not empty is the sign for "no restriction". The test comes before the control
        // is looked up, so the rows of other screens cost just one comparison.
        if (!only.isNull() && only != QLatin1String(c.panel))
            continue;
        // value() gives a null pointer for a name that has no panel, and that null is what
        // controlNamed then receives.
        QWidget* control = ui::controlNamed(panels.value(QString::fromUtf8(c.panel)),
                                            QString::fromUtf8(c.control));
        // An absent control is an ordinary case and not an error: the row is passed over and the
        // remaining rows are still written. The waiting mark plays no part in this decision.
        if (control == nullptr)
            continue; // its owner lays it out later
        // A reference into the state, valid for this round of the loop. The fallback below does
        // not write through it, so an unassigned caption stays null and is worked out again on the
        // next run.
        const QString& assigned = c.field(s.captions);
        // Until setlanguage assigns the captions, the screens show their own texts: the English
        // ones.
        writeCaption(control, assigned.isNull() ? englishCaption(s, c) : assigned);
    }
}

} // namespace ozlet
