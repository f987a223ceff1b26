/*
 * Runs the real splash screen as a modal dialog against a stub web host and compares what comes
 * out: the result code, the status label, the questions asked and the stored settings. A test sets
 * up the host's response and the scripted answers first, because exec() returns only once the
 * splash screen has its result. In these tests result 1 follows from accepting an update, while 2
 * goes on to the start. Settings carry over between splash screens, so they are removed before
 * each case. The last tests check the message boxes and the version parser directly, without a
 * host.
 */
#include "app/SplashScreen.h"
#include "app/VersionReply.h"
#include "foundation/dialogs/Prompter.h"
#include "support/HttpStub.h"
#include "support/StoredSettings.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The stalled rows last this long, since nothing but the time-out ends them; a stub that answers
// more slowly than this would turn a good reply into a failed check.
constexpr int testTimeoutMs = 300;

// Leaves checkForUpdates at its default, which has to be on for the tests that count a request;
// the pause before the start is dropped because each case would wait for it.
SplashScreen::Options optionsFor(const QUrl& host)
{
    SplashScreen::Options options;
    options.host = host;
    options.transferTimeoutMs = testTimeoutMs;
    options.startPauseMs = 0;
    return options;
}

// The label is found by its object name, so renaming it in the splash screen breaks this lookup at
// run time, not when compiling.
QString statusText(const SplashScreen& splash)
{
    return splash.findChild<QLabel*>("action")->text();
}

// The last member is the stall flag: false means that the host answers in full.
HttpStub::Response reply(int status, const QByteArray& body)
{
    return {status, body, false};
}
} // namespace

// The update check against a web host on this machine: every answer of the host and of the user, and what the
// splash screen does with it. A question that is not expected fails the test (the script has no answer for it).
class SplashScreenTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row too, so the warning switched off by "404, Ignore"
    // does not silence the failure expected in "500, Ok".
    void init() { removeNativeSettingsFile(); }
    void cleanupTestCase() { removeNativeSettingsFile(); }

    // Result 1 is expected just where the update question is answered with Ok. A reply without a
    // usable version counts as no update and asks nothing; the failure question belongs to error
    // statuses and time-outs.
    void versionCheck_data()
    {
        QTest::addColumn<HttpStub::Response>("response");
        QTest::addColumn<QString>("question"); // empty: none
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("resultCode");
        QTest::addColumn<bool>("ignoreStored");

        const QString update = "Update available";
        const QString failed = "Update Check Failed";
        // An int, as are the casts below: QTest checks each value's type against its column, and
        // an enum would not match.
        const int none = QMessageBox::NoButton;
        // One step above 1.20205, which the "same version" row shows to be the running version.
        QTest::addRow("newer, Ok") << reply(200, "1.20206\nFaster tables") << update << int(QMessageBox::Ok) << 1
                                   << false;
        QTest::addRow("newer, Cancel") << reply(200, "1.20206\nFaster tables") << update << int(QMessageBox::Cancel)
                                       << 2 << false;
        // Versions compare as decimal numbers, not part by part: 1.3 is above 1.20205 although 3
        // is below 20205.
        QTest::addRow("1.3") << reply(200, "1.3") << update << int(QMessageBox::Cancel) << 2 << false;
        // The first line is trimmed before it is read, so the blanks and the carriage return leave
        // 1.20206.
        QTest::addRow("blanks and CRLF") << reply(200, "  1.20206 \r\nnext") << update << int(QMessageBox::Ok) << 1
                                         << false;
        // The reply has 100,004 bytes, but its first line already holds the version, so the length
        // must not turn it into a failure.
        QTest::addRow("long reply") << reply(200, "1.3\n" + QByteArray(100000, 'x')) << update << int(QMessageBox::Ok)
                                    << 1 << false;
        QTest::addRow("same version") << reply(200, "1.20205") << QString() << none << 2 << false;
        // The 1.3 on the second line would bring up the question if more than the first line were
        // read.
        QTest::addRow("older") << reply(200, "1.2\n1.3") << QString() << none << 2 << false;
        QTest::addRow("abc") << reply(200, "abc") << QString() << none << 2 << false;
        QTest::addRow("empty") << reply(200, "") << QString() << none << 2 << false;
        // Infinity would be above any version if the text were simply converted to a number.
        QTest::addRow("inf") << reply(200, "inf") << QString() << none << 2 << false;
        QTest::addRow("nan") << reply(200, "nan\n") << QString() << none << 2 << false;
        // Read with its exponent this would be version 1000.
        QTest::addRow("exponent") << reply(200, "1e3") << QString() << none << 2 << false;
        QTest::addRow("second line only") << reply(200, "\n1.3") << QString() << none << 2 << false;
        // A web page sent with status 200, as some networks answer any request; the 2.0 inside it
        // must not pass for a version.
        QTest::addRow("HTML page") << reply(200, "<!DOCTYPE html>\n<html><body>2.0</body></html>") << QString() << none
                                   << 2 << false;
        // The body alone would announce an update, so the row shows that the status is judged
        // before the body.
        QTest::addRow("404, Ok") << reply(404, "1.3") << failed << int(QMessageBox::Ok) << 2 << false;
        QTest::addRow("404, Ignore") << reply(404, "") << failed << int(QMessageBox::Ignore) << 2 << true;
        QTest::addRow("500, Ok") << reply(500, "1.3") << failed << int(QMessageBox::Ok) << 2 << false;
        // The host holds its reply back, and the transfer time-out ends the check; it is then
        // reported like an error status.
        QTest::addRow("stall, Ok") << HttpStub::Response{200, "1.3", true} << failed << int(QMessageBox::Ok) << 2
                                   << false;
        QTest::addRow("stall, Ignore") << HttpStub::Response{200, "1.3", true} << failed << int(QMessageBox::Ignore)
                                       << 2 << true;
    }

    void versionCheck()
    {
        QFETCH(HttpStub::Response, response);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(int, resultCode);
        QFETCH(bool, ignoreStored);

        HttpStub host;
        host.response = response;
        Prompter::Script script;
        // With no question expected the script stays empty.
        if (!question.isEmpty())
            script.answer(answer);

        SplashScreen splash(nullptr, optionsFor(host.url()));
        splash.exec();

        QCOMPARE(splash.resultCode(), resultCode);
        // Accepting the update ends the dialog before the start step, so the label still shows the
        // search.
        QCOMPARE(statusText(splash), resultCode == 2 ? QString("Starting...") : QString("Searching for Updates..."));
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QCOMPARE(script.asked[0].title, question);
        // Exactly one request, so a failed check is not tried again.
        QCOMPARE(int(host.requests.size()), 1);
        QCOMPARE(host.requests[0].method, QByteArray("GET"));
        QCOMPARE(host.requests[0].path, QByteArray("/Downloadables/version.php"));
        // The default false makes a setting that was never written read the same as one that is
        // off.
        QCOMPARE(QSettings("Morvath", "Velmarquint").value("PreStarter/ignoreInternetWarning", false).toBool(),
                 ignoreStored);
    }

    void refusedConnectionWarns()
    {
        // The stub is gone at the end of the block but its address is kept, so the connection is
        // refused at once instead of running into the time-out.
        QUrl closed;
        {
            HttpStub gone;
            closed = gone.url();
        }
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        SplashScreen splash(nullptr, optionsFor(closed));
        splash.exec();
        QCOMPARE(splash.resultCode(), 2);
        QCOMPARE(script.asked.at(0).title, QString("Update Check Failed"));
    }

    void ignoredWarningStaysSilent()
    {
        // Stored before the splash screen is made, so it is found whether the constructor or the
        // later failure reads it.
        QSettings("Morvath", "Velmarquint").setValue("PreStarter/ignoreInternetWarning", true);
        HttpStub host;
        host.response = reply(404, "");
        Prompter::Script script;
        SplashScreen splash(nullptr, optionsFor(host.url()));
        splash.exec();
        QCOMPARE(splash.resultCode(), 2);
        QVERIFY(script.asked.empty());
    }

    // No usable host, or the check switched off: not a single connection, straight to the start step.
    void noRequestWithoutHostOrWithCheckOff_data()
    {
        QTest::addColumn<QString>("host"); // "stub": the test's host
        QTest::addColumn<bool>("checkForUpdates");
        QTest::addRow("no host") << QString() << true;
        QTest::addRow("host not usable") << QString("http://velmarquint.example") << true;
        QTest::addRow("check off") << QString("stub") << false;
    }

    // Where the stub's address is not used, the telling check is the empty script: a failed
    // attempt would ask the failure question, as a refused connection does.
    void noRequestWithoutHostOrWithCheckOff()
    {
        QFETCH(QString, host);
        QFETCH(bool, checkForUpdates);
        HttpStub stub;
        SplashScreen::Options options = optionsFor(host == "stub" ? stub.url() : QUrl(host));
        options.checkForUpdates = checkForUpdates;
        Prompter::Script script;
        SplashScreen splash(nullptr, options);
        splash.exec();
        QCOMPARE(splash.resultCode(), 2);
        QCOMPARE(stub.connections, 0);
        QVERIFY(script.asked.empty());
    }

    // Without a settings file the check is on. The temporary QSettings writes its value out when
    // it is destroyed at the end of the statement, before the second read.
    void optionReadFromSettings()
    {
        QCOMPARE(SplashScreen::Options::fromSettings().checkForUpdates, true);
        QSettings("Morvath", "Velmarquint").setValue("optionmenu/checkForUpdates", false);
        QCOMPARE(SplashScreen::Options::fromSettings().checkForUpdates, false);
    }

    void escapeAndCloseIgnoredUntilAResultExists()
    {
        HttpStub host;
        // Keeps the check pending, so that no result exists while the dialog is being closed; the
        // time-out then asks the question answered below.
        host.response.stall = true;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        SplashScreen splash(nullptr, optionsFor(host.url()));
        bool stillShown = false;
        // A zero timer fires once exec() runs its event loop, with the splash screen shown and the
        // host still silent. Three ways of closing are tried in a row, and none may hide it.
        QTimer::singleShot(0, &splash, [&] {
            splash.close();
            QTest::keyClick(&splash, Qt::Key_Escape);
            splash.reject();
            stillShown = splash.isVisible();
        });
        splash.exec();
        QVERIFY(stillShown);
        QCOMPARE(splash.resultCode(), 2);
        QCOMPARE(int(script.asked.size()), 1);
    }

    // Both boxes stay on top, as the splash screen does: a box behind it would look like a hung start.
    void boxesStayOnTopOfTheSplashScreen()
    {
        const Prompter::Message update = SplashScreen::updateAvailableMessage();
        QVERIFY(update.extraFlags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(update.buttons, QMessageBox::Ok | QMessageBox::Cancel);

        // The address given here must come back in the text, whose <br/> tags need the rich text
        // format.
        const Prompter::Message failed = SplashScreen::updateCheckFailedMessage(QUrl("https://velmarquint.example"));
        QVERIFY(failed.extraFlags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(failed.buttons, QMessageBox::Ok | QMessageBox::Ignore);
        QCOMPARE(failed.defaultButton, QMessageBox::NoButton);
        QCOMPARE(failed.textFormat, Qt::RichText);
        QVERIFY(failed.text.endsWith("starting VelmarquintUpdater or download it at https://velmarquint.example"
                                     "<br/><br/>Press Ignore to disable this warning in the future."));
    }

    // 0.0 stands for "no version": it is below any real one, so it never announces an update.
    void versionText_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<float>("version");
        QTest::addRow("plain") << QByteArray("1.20206") << 1.20206f;
        QTest::addRow("integer") << QByteArray("2\nx") << 2.0f;
        QTest::addRow("tab and CR") << QByteArray("\t1.5\r\n") << 1.5f;
        // Digits and a decimal point are accepted, nothing else: ordinary number conversion would
        // take a sign, and C's would read 0x1p1 as 2.
        QTest::addRow("sign") << QByteArray("+1.5") << 0.0f;
        QTest::addRow("negative") << QByteArray("-1.5") << 0.0f;
        QTest::addRow("infinity") << QByteArray("infinity") << 0.0f;
        QTest::addRow("hexadecimal") << QByteArray("0x1p1") << 0.0f;
        QTest::addRow("two numbers") << QByteArray("1.3 1.4") << 0.0f;
        QTest::addRow("comma") << QByteArray("1,3") << 0.0f;
        // 400 digits exceed even the range of a double, and the overflow must not come out as an
        // infinite version.
        QTest::addRow("many digits") << QByteArray(400, '9') << 0.0f;
        // The number starts after 5000 blanks, past the part of a reply that is looked at.
        QTest::addRow("line beyond the head") << QByteArray(5000, ' ') + "1.3" << 0.0f;
    }

    void versionText()
    {
        QFETCH(QByteArray, head);
        QFETCH(float, version);
        // QCOMPARE allows floats a relative difference, which shrinks to nothing at 0.0: those
        // rows pass for an exact zero alone.
        QCOMPARE(newestVersionFromReply(head), version);
    }
};

// Makes the QApplication that the dialogs need; the moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(SplashScreenTest)
#include "SplashScreenTest.moc"
