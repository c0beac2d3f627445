#pragma once

#include "fieldrequest.h"
#include "formvariables.h"
#include "keystrokefilter.h"

#include <QLineEdit>

#include <functional>

class QMenu;

namespace slotwise {

// A single-line text field that runs the typing rules of its FieldId on every
// keystroke: key-down (which may replace the virtual-key code), one character
// step per typed character (which may swallow it) and, once per keystroke, key
// release. Cut, copy, paste, drop, clear and undo go through the field's
// request procedure, which a guard can put in front of the field's own. A
// name field's latches follow its text after every change.
class GuardedField : public QLineEdit {
    Q_OBJECT
public:
    // Maps a request to the one the field then performs. An empty procedure
    // passes every request as it comes.
    using RequestProc = std::function<FieldRequest(FieldRequest)>;

    GuardedField(FieldId id, FormVariables &vars, KeystrokeFilter &filter, QWidget *parent = nullptr);

    [[nodiscard]] FieldId fieldId() const { return m_id; }

    [[nodiscard]] RequestProc requestProc() const { return m_proc; }
    // Makes `proc` the request procedure and returns the one it replaces.
    RequestProc setRequestProc(RequestProc proc);

    // Hands a request to the request procedure and performs what comes out.
    void request(FieldRequest request);

    // Runs the key-release step on the field's text now. The field does so
    // when the focus leaves it, for a key whose release lands elsewhere.
    void applyReleaseRules();

    // Keeps the selection, still highlighted, while the field has no focus.
    void setKeepsSelectionWithoutFocus(bool keep) { m_keepSelection = keep; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    [[nodiscard]] FieldRequest passThroughProc(FieldRequest request) const;
    void perform(FieldRequest request);
    void performKeyAction(qint16 keyCode, Qt::KeyboardModifiers modifiers);
    void typeCharacters(const QString &typed);
    void routeMenuRequests(QMenu &menu);

    const FieldId m_id;
    FormVariables &m_vars;
    KeystrokeFilter &m_filter;
    RequestProc m_proc;
    bool m_keepSelection = false;
    // The text before the latest change, restored when the change came
    // behind a modal box.
    QString m_kept;
    bool m_restoring = false;
};

} // namespace slotwise
