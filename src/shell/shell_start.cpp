/*
 * Puts the shell's part of AppState into a known state by plain assignment, sending no request and
 * touching no panel. startup reaches it through setStartValues before any other subsystem's values
 * and before the steps that read these fields. Running it again later would drop the login flags
 * and empty the record lists listed here.
 */
#include "shell/shell_start.h"

#include "shell/app_state.h"
#include "shell/startup.h"
#include "shell/utils.h"

namespace ozlet {

void setShellStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    // The clock is dereferenced unchecked, so s.platform.clock must be set before this runs. It is
    // read once so that every timestamp below holds the same instant and differences between them
    // start at zero.
    const QDateTime start = s.platform.clock->now();

    s.regid = none;
    s.recoffline = false;
    s.coneditor = true;

    s.lastFrameDateActivity = start;
    s.lastFrameDateKA = start;
    s.lastFrameDateLoc = start;
    s.lastFrameDateRestart = start;
    s.now = start;
    s.secondstimer = 0;
    s.nettype = none;
    s.loggedin = false;
    s.active = true;

    s.appversion = QStringLiteral("3.41");
    s.dbappversion = QStringLiteral("5341");
    s.compname = QStringLiteral("Quomar");
    s.prodname = QStringLiteral("Ozlet");
    s.acceptedlicense = true;
    s.firstrun = false;
    s.gotcontactlistfirst = false;
    s.lognum = randomRange(0, 1000000);
    s.netconnected = false;
    // The text is signed decimal hours, not hh:mm: an offset of 19800 seconds gives "+5.5", -12600
    // gives "-3.5" and 0 gives "+0".
    s.timezone = timezoneText(start.offsetFromUtc());

    // No character in these four patterns is special in a regular expression, so they match
    // literally. "%1" also matches the start of "%10".
    s.msgvar1 = QRegularExpression(QStringLiteral("%1"));
    s.msgvar2 = QRegularExpression(QStringLiteral("%2"));
    s.imunread = QRegularExpression(QStringLiteral("<unread>"));
    s.remnull = QRegularExpression(QStringLiteral("%00"));

    s.blinkeruint = 0;
    s.blinkercounter = 0;
    s.blinkerint = 1000;
    // ShellState initialises these numbers to 0, so the working values exist only once this has
    // run.
    s.activityint = 30;
    s.statusint = 60;
    s.keepaliveint = 20;
    s.keepalivetimeout = 40;
    s.p2pkamultiplier = 2;
    s.urlint = 3600;
    s.incomingimsound = true;
    s.incomingring = true;
    s.useVK = false;
    s.autolocationupdate = false;
    s.dptones = true;
    s.keephistory = true;
    s.jpgquality = 60;
    s.exclusivemic = false;
    s.exclusivecam = false;
    s.autorestart = false;
    s.tapholdshortint = 100;
    s.swipefactorlist = 3;
    s.conint = 2000;
    s.smsmlen = 160;
    s.language = QStringLiteral("EN");
    s.msglink = none;
    s.okmsglink = none;

    // Pointers let clear() act on the state's own lists rather than on copies. Other lists of
    // ShellState, such as dpphonelist, are left as they are.
    for (RecordList* l :
         {&s.dpclistControl, &s.dpclist, &s.dpclistpopup, &s.dpcoptpc, &s.dpcoptnc, &s.dpcfromlist,
          &s.dpctolist, &s.dpsmstolist, &s.dpsmsctylist, &s.dpchlist, &s.dpslist})
        l->clear();

    s.refemail = none;
    s.businessversion = false;
    for (QString* f : {&s.myosversion, &s.mydevice, &s.mymanufacturer, &s.mybrand, &s.mycarrier,
                       &s.myphonenumber, &s.urlparams})
        *f = none;

    s.lfile = QStringLiteral("Quomar/lfile.log");
    s.ofile = QStringLiteral("Quomar/ofile.xml");
    s.chfile = QStringLiteral("Quomar/chfile.xml");
    s.contactfile = QStringLiteral("Quomar/confile.xml");
    s.sharefile = QStringLiteral("sharefile.txt");
    s.apfile = QStringLiteral("pfile.txt");
    s.myinfofile = QStringLiteral("mfile.txt");
    s.btAfile = QStringLiteral("btAfile.txt");
    s.btfile = QStringLiteral("btfile.txt");
    s.fs = true;
    s.maxcfile = none;
    s.sendloginupdate = false;

    // Both month lists count from 0 while QDate::month() counts from 1, so March (3) is at index
    // 2. Keep the two in the same order.
    s.months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.monthsAbbr = {QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                    QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                    QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                    QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    s.plfrom = none;
    s.mData = QVariantMap();
}

} // namespace ozlet
