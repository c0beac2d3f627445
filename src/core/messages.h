#pragma once

// The fixed texts of every message box, and the small interface through which
// the rules show them. The window shows a modal box; tests record the texts.

#include <QString>

namespace slotwise {

namespace msg {
inline constexpr char16_t AppTitle[] = u"Slotwise";

// Slot placement
inline constexpr char16_t NoSubjectToAdd[] = u"NO Subject to Add";
inline constexpr char16_t ClassTimeClash[] = u"Disagreement in the Class Time";
inline constexpr char16_t NoSubjectToRemove[] = u"No Subject to Remove";

// Subject acceptance
inline constexpr char16_t MissingInformation[] = u"Missing Information";
inline constexpr char16_t WrongDate[] = u"Wrong Date";
inline constexpr char16_t WrongSection[] = u"Wrong Section";
inline constexpr char16_t OldDate[] = u"Old Date";
inline constexpr char16_t AlreadyOnTable[] = u"This Subject Already On The Table";
inline constexpr char16_t CheckExamTime[] = u"Check The Time Of The Final Exam";
inline constexpr char16_t ExamClash[] = u"Disagreement in the final exam";
inline constexpr char16_t UncompleteName[] = u"Uncomplete Subject Name";
inline constexpr char16_t TableFull[] = u"The Exam Table Is Full";

// Subject removal
inline constexpr char16_t WriteASubject[] = u"Write a subject";
inline constexpr char16_t SubjectNotFound[] = u"Subject Not Found";

// Printing
inline constexpr char16_t PrintFailed[] = u"The Sheet Could Not Be Printed";
} // namespace msg

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows one message and returns once the user has dismissed it.
    virtual void showMessage(const QString &text) = 0;
};

// Shows one of the fixed texts above.
void showMessage(MessageService &messages, const char16_t *text);

} // namespace slotwise
