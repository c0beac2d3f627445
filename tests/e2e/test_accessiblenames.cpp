// What a screen reader hears: the accessible names of the real program's
// fields, buttons and labels, the descriptions of its slots and Dividers and
// its window's role, read over the accessibility bus.

#include "e2elayout.h"
#include "roadinputs.h"
#include "runningprogram.h"

#include <QDate>
#include <QTest>

// Starts the program once and compares what it reports over the accessibility bus with fixed
// strings. Objects are looked up by their rectangle in the layout tables and by role, not by name,
// so a wrong name shows up as a mismatch instead of a missing object. Every test reads the same
// running program, and Qt Test runs them in the order they are declared. The slot tests expect a
// free grid, so the one test that types and clicks comes last and frees its slot again.
Q_DECLARE_METATYPE(slotwise::FieldId)

using namespace slotwise;
using namespace slotwise::testing;

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fieldsAreNamedByTheirCaptions_data();
    void fieldsAreNamedByTheirCaptions();
    void buttonsAreNamedByTheirText();
    void labelsAreNamedByTheirText();
    void windowIsAFrame();
    void slotsTellWhatTheyAre_data();
    void slotsTellWhatTheyAre();
    void dividersTellWhichSlotsTheyMove_data();
    void dividersTellWhichSlotsTheyMove();
    void aSlotsDescriptionFollowsItsSubject();

private:
    [[nodiscard]] AccessibleInfo label(const TwipRect &r) const;
    [[nodiscard]] AccessibleInfo slotAt(const SlotSpec &slot) const;

    RunningProgram m_program;
    DesktopUser m_user;
};

void TestAccessibleNames::initTestCase()
{
    // When the start fails, Qt Test runs none of the test functions, so they can use the program
    // without checking that it is up.
    VERIFY_DONE(m_program.start(QStringLiteral(SLOTWISE_PROGRAM)));
}

void TestAccessibleNames::cleanupTestCase()
{
    // The guard covers a start that failed and a program that has already ended, where there is no
    // window left to close. Otherwise the close must end with 0.
    if (m_program.isRunning())
        QCOMPARE(m_program.closeWindow(QStringLiteral(SLOTWISE_XCLOSE)), 0);
}

void TestAccessibleNames::fieldsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("spoken");

    // The row names only label the test output; the lookup goes by the FieldId.
    QTest::newRow("Text1") << FieldId::SubjectName << "Subject";
    QTest::newRow("Text3") << FieldId::Section << "Section";
    QTest::newRow("Text2") << FieldId::ExamDay << "Exam day";
    QTest::newRow("Text9") << FieldId::ExamMonth << "Exam month";
    QTest::newRow("Text10") << FieldId::ExamYear << "Exam year";
    QTest::newRow("Text4") << FieldId::StartHour << "Exam start hour";
    QTest::newRow("Text7") << FieldId::StartMinute << "Exam start minute";
    QTest::newRow("Text5") << FieldId::EndHour << "Exam end hour";
    QTest::newRow("Text8") << FieldId::EndMinute << "Exam end minute";
    QTest::newRow("Text6") << FieldId::RemoveName << "Subject to remove";
}

void TestAccessibleNames::fieldsAreNamedByTheirCaptions()
{
    QFETCH(FieldId, field);
    QFETCH(QString, spoken);

    const auto control = m_program.controlAt(fieldRect(field), QStringLiteral("text"));
    QVERIFY(control);
    QCOMPARE(control->name, spoken);
}

void TestAccessibleNames::buttonsAreNamedByTheirText()
{
    for (const ButtonSpec &b : kButtons) {
        const auto control = m_program.controlAt(b.rect, QStringLiteral("push button"));
        // The macro returns from the function on failure, so the loop ends at the first missing
        // button and the message has to say which one it was.
        QVERIFY2(control, b.name);
        QCOMPARE(control->name, QString::fromUtf16(b.text));
    }
}

void TestAccessibleNames::labelsAreNamedByTheirText()
{
    for (const LabelSpec &l : kNoteLabels) {
        const auto control = m_program.controlAt(l.rect, QStringLiteral("label"));
        QVERIFY2(control, l.name);
        QCOMPARE(control->name, QString::fromUtf16(l.text));
    }
    for (const LabelSpec &l : kPanelLabels) {
        const auto control = m_program.controlAt(l.rect, QStringLiteral("label"));
        QVERIFY2(control, l.name);
        QCOMPARE(control->name, QString::fromUtf16(l.text));
    }
    // Only the first hour caption is sampled, as a plain number without minutes.
    const auto hour = m_program.controlAt(kHourCaptions[0].rect, QStringLiteral("label"));
    QVERIFY(hour);
    QCOMPARE(hour->name, QStringLiteral("9"));
}

AccessibleInfo TestAccessibleNames::label(const TwipRect &r) const
{
    const auto control = m_program.controlAt(r, QStringLiteral("label"));
    // Nothing found gives a default AccessibleInfo whose ref is not valid, so callers check the
    // ref before they trust the other members. An invalid ref can also be the expected result, as
    // for a slot's tag.
    return control ? *control : AccessibleInfo{};
}

AccessibleInfo TestAccessibleNames::slotAt(const SlotSpec &slot) const
{
    const auto control = m_program.controlAt(slot.blockRect, QStringLiteral("push button"));
    return control ? *control : AccessibleInfo{};
}

void TestAccessibleNames::windowIsAFrame()
{
    QCOMPARE(m_program.atspi().roleName(m_program.mainWindow()), QStringLiteral("frame"));
    // The comparison is exact, so the double space and the trailing space belong to the expected
    // title.
    QCOMPARE(m_program.atspi().name(m_program.mainWindow()), QStringLiteral("Slotwise  V 1.5 "));
}

void TestAccessibleNames::slotsTellWhatTheyAre_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("described");

    // The block name is wrapped in QByteArray because Qt Test stores a bare literal as a QString,
    // which would not match the column's type.
    QTest::newRow("s8") << QByteArray("s8") << "row S, 8:00 to 9:00, free";
    QTest::newRow("u9") << QByteArray("u9") << "row U, 9:30 to 11:00, free";
    QTest::newRow("t15") << QByteArray("t15") << "row T, 15:30 to 17:00, free";
    QTest::newRow("w16") << QByteArray("w16") << "row W, 16:00 to 17:00, free";
}

// A slot is one object at its block's rectangle that tells it; its name
// stays its visible text, which is empty while the slot is free.
void TestAccessibleNames::slotsTellWhatTheyAre()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, described);

    const SlotSpec &slot = slotSpec(block.constData());
    const AccessibleInfo control = slotAt(slot);
    // Must come before the name check: a missing slot would also have an empty name and pass it.
    QVERIFY2(control.ref.isValid(), block.constData());
    QCOMPARE(control.description, described);
    QCOMPARE(control.name, QString());
    // The tag is no object of its own.
    QVERIFY(!label(slot.tagRect).ref.isValid());
}

void TestAccessibleNames::dividersTellWhichSlotsTheyMove_data()
{
    QTest::addColumn<QByteArray>("divider");
    QTest::addColumn<QString>("described");

    QTest::newRow("Label52") << QByteArray("Label52")
                             << "moves the boundary between row S, 8:00 to 9:00 and row S, 9:00 to 10:00, at its start";
    QTest::newRow("Label46") << QByteArray("Label46")
                             << "moves the boundary between row U, 8:00 to 9:30 and row U, 9:30 to 11:00, at its start";
    // An EndMarker has no slot after it, so its description names only the row it ends.
    QTest::newRow("Label19, an EndMarker") << QByteArray("Label19") << "end of row U";
}

void TestAccessibleNames::dividersTellWhichSlotsTheyMove()
{
    QFETCH(QByteArray, divider);
    QFETCH(QString, described);

    // Dividers are exposed with the role label, so the label lookup finds them too.
    const AccessibleInfo control = label(dividerSpec(divider.constData()).rect);
    QVERIFY2(control.ref.isValid(), divider.constData());
    QCOMPARE(control.description, described);
    QCOMPARE(control.name, QString());
}

// Registered, placed in m9 and freed again as a user does it: the slot's
// description follows, its name is what the tag shows.
void TestAccessibleNames::aSlotsDescriptionFollowsItsSubject()
{
    const QString year = roadExamYear();
    if (year.isEmpty())
        QSKIP("the year field takes no year after 2030");
    VERIFY_DONE(m_user.click(screenCentre(fieldRect(FieldId::SubjectName))));
    // Each Tab moves to the next field: subject cs101, section 12, day 15, month 6. The year
    // follows, then 9:00 to 11:30. The subject is typed in lower case, yet the slot is expected to
    // show CS101.
    VERIFY_DONE(m_user.keys({"c", "s", "1", "0", "1", "Tab", "1", "2", "Tab", "1", "5", "Tab", "6", "Tab"}));
    VERIFY_DONE(m_user.type(year));
    VERIFY_DONE(m_user.keys({"Tab", "9", "Tab", "0", "Tab", "1", "1", "Tab", "3", "0", "Tab"}));
    VERIFY_DONE(m_user.click(screenCentre(buttonRect(ButtonId::Ok))));

    const SlotSpec &m9 = slotSpec("m9");
    VERIFY_DONE(m_user.click(screenCentre(m9.blockRect)));
    // The click is handled in another process, so the name is polled. Once it has changed, the
    // description is read without waiting.
    QTRY_COMPARE(slotAt(m9).name, QStringLiteral("CS101"));
    QVERIFY(!m_program.messageBoxShown());
    QCOMPARE(slotAt(m9).description, QStringLiteral("row M, 9:00 to 10:00, CS101"));
    // The neighbouring slot must stay free, which shows that the subject went into m9 alone.
    QCOMPARE(slotAt(slotSpec("m10")).description, QStringLiteral("row M, 10:00 to 11:00, free"));

    // Button 3 is the right button, pressed here on the tag and not on the block as a whole.
    VERIFY_DONE(m_user.click(screenCentre(m9.tagRect), 3));
    QTRY_COMPARE(slotAt(m9).name, QString());
    QCOMPARE(slotAt(m9).description, QStringLiteral("row M, 9:00 to 10:00, free"));
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessiblenames.moc"
