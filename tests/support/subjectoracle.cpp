/*
 * Works out the expected results of "Ok" and "Remove" from plain values, so that a test can set
 * them beside what the handlers did. The table and the grid are first copied into arrays, which
 * keep the earlier state once a handler has changed the originals. The judging functions then work
 * on those copies and on field texts, sharing the small rules for padding and for complete names.
 * The latch and table checks look at the state itself and put it into words for a failure report.
 */
#include "subjectoracle.h"

#include "messages.h"

namespace slotwise::testing {

ExamRows rowsOf(const ExamTable &table)
{
    ExamRows rows;
    // Table rows count from 1 and the array from 0, so row 1 lands in element 0.
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        rows[size_t(row - 1)] = table.examCells(row);
    return rows;
}

SlotTexts slotTextsOf(const WeekGrid &grid)
{
    SlotTexts texts;
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot)
        texts[size_t(slot)] = grid.slotText(slot);
    return texts;
}

QString fieldOf(const FieldTexts &fields, FieldId id)
{
    // Text1 has the value 1, so its text is element 0; an id of 0 would wrap round to a huge
    // index.
    return fields[size_t(id) - 1];
}

QString padded(const QString &text)
{
    return !text.isEmpty() && text.size() < 2 ? u'0' + text : text;
}

bool isPadded(FieldId id)
{
    return id == FieldId::Text2 || id == FieldId::Text9 || id == FieldId::Text4 || id == FieldId::Text5
        || id == FieldId::Text7 || id == FieldId::Text8;
}

bool isCompleteNameText(const QString &text)
{
    // "CS101" gives 5 - 3 = 2 letters; "101" gives 0 and fails, as does any shorter text, because
    // the size is signed.
    const qsizetype letters = text.size() - 3;
    if (letters < 1)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Plain ASCII ranges: an accented letter makes the name incomplete.
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digit = c >= u'0' && c <= u'9';
        if (i < letters ? !letter : !digit)
            return false;
    }
    return true;
}

std::optional<int> firstFreeRow(const ExamRows &rows)
{
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        if (rows[size_t(row - 1)].subject.isEmpty())
            return row;
    }
    return std::nullopt;
}

const QStringList &acceptanceMessages()
{
    static const QStringList kMessages{
        QString::fromUtf16(msg::MissingInformation), QString::fromUtf16(msg::WrongDate),
        QString::fromUtf16(msg::WrongSection),       QString::fromUtf16(msg::OldDate),
        QString::fromUtf16(msg::AlreadyOnTable),     QString::fromUtf16(msg::CheckExamTime),
        QString::fromUtf16(msg::ExamClash),          QString::fromUtf16(msg::UncompleteName),
        QString::fromUtf16(msg::TableFull),
    };
    return kMessages;
}

ExamCells acceptedRow(const FieldTexts &before)
{
    const auto field = [&](FieldId id) { return fieldOf(before, id); };
    const auto pad = [&](FieldId id) { return padded(field(id)); };
    // Days 5, month 3 and year 2003 become "05/03/2003"; times 9, 0, 11, 0 become "09:00 - 11:00".
    // An empty field stays empty between its separators.
    return {
        pad(FieldId::Text2) + u'/' + pad(FieldId::Text9) + u'/' + field(FieldId::Text10),
        field(FieldId::Text1).toUpper(),
        field(FieldId::Text3),
        pad(FieldId::Text4) + u':' + pad(FieldId::Text7) + QStringLiteral(" - ") + pad(FieldId::Text5) + u':'
            + pad(FieldId::Text8),
    };
}

bool okMayLeave(FieldId id, const QString &was, const QString &now)
{
    return now == was || now.isEmpty() || (isPadded(id) && now == padded(was))
        || (id == FieldId::Text1 && now == was.toUpper());
}

bool isHeld(const QString &name, const QString &chosen, const SlotTexts &slotTexts, const ExamRows &rows)
{
    // Matching is exact, so an empty name counts as held as soon as one slot or row is empty.
    bool held = chosen == name;
    for (const QString &text : slotTexts)
        held = held || text == name;
    for (const ExamCells &cells : rows)
        held = held || cells.subject == name;
    return held;
}

QStringList removalMessages(const QString &name, bool held)
{
    const bool complete = isCompleteNameText(name);
    QStringList expected;
    if (name.isEmpty())
        expected << QString::fromUtf16(msg::WriteASubject);
    else if (!complete)
        expected << QString::fromUtf16(msg::UncompleteName);
    // An empty or incomplete name never gets here, whatever `held` says, so at most one message is
    // expected.
    if (complete && !held)
        expected << QString::fromUtf16(msg::SubjectNotFound);
    return expected;
}

NameLatches nameLatchesFor(const QString &name, qint16 expectedBefore)
{
    qint16 letters = 0;
    for (QChar c : name) {
        // The first digit settles the result: "CS101" gives 2 + 3 = 5, and "A1B2" gives 4 because
        // the B is never reached.
        if (c >= u'0' && c <= u'9')
            return {1, 1, qint16(letters + 3)};
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++letters;
    }
    return {0, 0, expectedBefore};
}

NameLatches text1Latches(const FormVariables &vars)
{
    return {vars.n, vars.p, vars.X};
}

NameLatches text6Latches(const FormVariables &vars)
{
    return {vars.c, vars.d, vars.m};
}

bool operator==(const NameLatches &a, const NameLatches &b)
{
    return a.digitDown == b.digitDown && a.latch == b.latch && a.expectedLength == b.expectedLength;
}

QString latchesText(const NameLatches &latches)
{
    return QStringLiteral("digit %1, latch %2, length %3")
        .arg(latches.digitDown)
        .arg(latches.latch)
        .arg(latches.expectedLength);
}

QString tableFault(const ExamTable &table)
{
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        const ExamCells cells = table.examCells(row);
        // Formatted only for a fault: the soak asks after every event.
        const auto where = [&] {
            // The four cells go in with one call, so a "%1" inside a cell's text is not taken for
            // a placeholder.
            return QStringLiteral("row %1 [%2|%3|%4|%5]: ")
                .arg(row)
                .arg(cells.date, cells.subject, cells.section, cells.time);
        };
        if (table.rowIsFree(row) != cells.subject.isEmpty())
            return where() + QStringLiteral("free is not the same as an empty subject");
        if (cells.subject.isEmpty()) {
            if (!(cells == ExamCells{}))
                return where() + QStringLiteral("a free row is not empty");
            continue;
        }
        if (cells.date.isEmpty() || cells.section.isEmpty() || cells.time.isEmpty())
            return where() + QStringLiteral("written in part");
        // Looking only at later rows compares each pair once; free rows cannot match, since this
        // subject is not empty.
        for (int other = row + 1; other <= ExamTable::RowCount; ++other) {
            if (table.examCells(other).subject == cells.subject)
                return where() + QStringLiteral("row %1 holds the same subject").arg(other);
        }
    }
    return {};
}

} // namespace slotwise::testing
