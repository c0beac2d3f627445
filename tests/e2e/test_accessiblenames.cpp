// What a screen reader hears: the accessible names of the real program's
// fields, buttons and labels, read over the accessibility bus.

#include "e2elayout.h"
#include "runningprogram.h"

#include <QTest>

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

private:
    RunningProgram m_program;
};

void TestAccessibleNames::initTestCase()
{
    VERIFY_DONE(m_program.start(QStringLiteral(SLOTWISE_PROGRAM)));
}

void TestAccessibleNames::cleanupTestCase()
{
    if (m_program.isRunning())
        QCOMPARE(m_program.closeWindow(QStringLiteral(SLOTWISE_XCLOSE)), 0);
}

void TestAccessibleNames::fieldsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("Text1") << FieldId::Text1 << "Subject";
    QTest::newRow("Text3") << FieldId::Text3 << "Section";
    QTest::newRow("Text2") << FieldId::Text2 << "Exam day";
    QTest::newRow("Text9") << FieldId::Text9 << "Exam month";
    QTest::newRow("Text10") << FieldId::Text10 << "Exam year";
    QTest::newRow("Text4") << FieldId::Text4 << "Exam start hour";
    QTest::newRow("Text7") << FieldId::Text7 << "Exam start minute";
    QTest::newRow("Text5") << FieldId::Text5 << "Exam end hour";
    QTest::newRow("Text8") << FieldId::Text8 << "Exam end minute";
    QTest::newRow("Text6") << FieldId::Text6 << "Subject to remove";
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
    const auto hour = m_program.controlAt(kHourCaptions[0].rect, QStringLiteral("label"));
    QVERIFY(hour);
    QCOMPARE(hour->name, QStringLiteral("9"));
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessiblenames.moc"
