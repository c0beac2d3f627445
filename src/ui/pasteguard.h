#pragma once

namespace slotwise {

class GuardedField;

// Puts PasteGuardProc in front of the field's request procedure, so that every
// paste (keys, context menu, middle button, drops) does nothing while cut,
// copy, clear and undo pass. Each field keeps its own saved procedure; a
// second installation on a guarded field does nothing.
void InstallPasteGuard(GuardedField *field);

// Gives the field back the procedure it had before InstallPasteGuard; does
// nothing on a field that is not guarded.
void RemovePasteGuard(GuardedField *field);

} // namespace slotwise
