/*
 * Puts pasteGuardProc in front of a field's request procedure and later takes it out, keeping the
 * displaced procedure in one table keyed by field.
 */
#include "pasteguard.h"

#include "guardedfield.h"

#include <QHash>

#include <utility>

namespace slotwise {

namespace {

struct SavedFieldProc {
    GuardedField::RequestProc proc;
    QMetaObject::Connection onDestroyed;
};

QHash<const GuardedField *, SavedFieldProc> &savedFieldProcs()
{
    static QHash<const GuardedField *, SavedFieldProc> saved;
    return saved;
}

} // namespace

void installPasteGuard(GuardedField *field)
{
    auto &saved = savedFieldProcs();
    // A second install would save the guard itself as the procedure to restore, so a guarded field
    // is left alone.
    if (!field || saved.contains(field))
        return;
    GuardedField::RequestProc previous = field->requestProc();
    GuardedField::RequestProc guard = [previous](FieldRequest request) {
        // The guard runs first, so the earlier procedure sees only what it lets through; an empty
        // one leaves that result as it is.
        const FieldRequest passed = pasteGuardProc(request);
        return previous ? previous(passed) : passed;
    };
    SavedFieldProc state;
    state.proc = field->setRequestProc(std::move(guard));
    // Drops the entry with its field; otherwise a new field at the same address would count as
    // guarded already. The pointer serves only as a key here.
    state.onDestroyed = QObject::connect(field, &QObject::destroyed, [field] { savedFieldProcs().remove(field); });
    saved.insert(field, std::move(state));
}

void removePasteGuard(GuardedField *field)
{
    auto &saved = savedFieldProcs();
    const auto it = saved.find(field);
    if (it == saved.end())
        return;
    // Without this, each install and remove cycle would leave another handler on the field.
    QObject::disconnect(it->onDestroyed);
    field->setRequestProc(std::move(it->proc));
    saved.erase(it);
}

} // namespace slotwise
