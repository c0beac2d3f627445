#pragma once

namespace slotwise {

class GuardedField;

// Puts pasteGuardProc in front of the field's request procedure, so that every
// paste (keys, context menu, middle button, drops) does nothing while cut,
// copy, clear and undo pass. Each field keeps its own saved procedure; a
// second installation on a guarded field does nothing.
void installPasteGuard(GuardedField *field);

// Gives the field back the procedure it had before installPasteGuard; does
// nothing on a field that is not guarded.
void removePasteGuard(GuardedField *field);

} // namespace slotwise
