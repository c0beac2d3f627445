#pragma once

// Reads another program's controls from the accessibility bus (AT-SPI over
// D-Bus), the way a screen reader does. Only what the tests need: the tree,
// roles, names, texts, screen extents and a few states.

#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace slotwise::testing {

struct AccessibleRef {
    QString service; // the application's name on the accessibility bus
    QString path;    // the object's path there
    [[nodiscard]] bool isValid() const { return !service.isEmpty(); }
    friend bool operator==(const AccessibleRef &a, const AccessibleRef &b)
    {
        return a.service == b.service && a.path == b.path;
    }
};

// One control as read at one moment.
struct AccessibleInfo {
    AccessibleRef ref;
    QString role;        // AT-SPI role name: "label", "text", "push button", ...
    QString name;        // a label's or button's text, a field's accessible name
    QString description; // what the control is, beyond its name
    QString text;        // the text of an editable field
    QRect extents;       // on the screen, in pixels
    bool enabled = false;
    bool focused = false;
    bool showing = false;
};

class AtspiClient {
public:
    // Connects to the accessibility bus that the session bus announces.
    // Returns an empty string on success, otherwise why it failed.
    [[nodiscard]] QString connect();

    // The top-level application whose process id is `pid`, once it has
    // registered; an invalid ref if it has not.
    [[nodiscard]] AccessibleRef application(qint64 pid) const;

    [[nodiscard]] QList<AccessibleRef> children(const AccessibleRef &node) const;
    [[nodiscard]] AccessibleInfo info(const AccessibleRef &node) const;
    [[nodiscard]] QString name(const AccessibleRef &node) const;
    [[nodiscard]] QString description(const AccessibleRef &node) const;
    [[nodiscard]] QString roleName(const AccessibleRef &node) const;

    // The application's top-level windows and dialogs with their names.
    [[nodiscard]] QList<AccessibleInfo> windows(const AccessibleRef &app) const;
    // Every descendant of `root` (not `root` itself), depth first, read whole.
    // Subtrees of controls that are not showing are skipped when asked.
    [[nodiscard]] QList<AccessibleInfo> descendants(const AccessibleRef &root, bool showingOnly = true) const;
    // The first showing descendant that `match` accepts.
    [[nodiscard]] std::optional<AccessibleInfo> find(const AccessibleRef &root,
                                                     const std::function<bool(const AccessibleInfo &)> &match) const;

    // The Action interface: the actions' names in order, and doing one by
    // its index (true when the call was answered and accepted).
    [[nodiscard]] QStringList actionNames(const AccessibleRef &node) const;
    [[nodiscard]] bool doAction(const AccessibleRef &node, int index, qint64 *answeredInMs = nullptr) const;

    // The Table interface: its size, a cell and a column header.
    [[nodiscard]] int tableRows(const AccessibleRef &table) const;
    [[nodiscard]] int tableColumns(const AccessibleRef &table) const;
    [[nodiscard]] AccessibleRef tableCell(const AccessibleRef &table, int row, int column) const;
    [[nodiscard]] AccessibleRef columnHeader(const AccessibleRef &table, int column) const;

private:
    // An integer property of an interface.
    [[nodiscard]] int intProperty(const AccessibleRef &node, const QString &interface, const QString &property) const;
    [[nodiscard]] AccessibleRef refCall(const AccessibleRef &node, const QString &interface, const QString &method,
                                        const QVariantList &arguments) const;
    // A string property of the Accessible interface.
    [[nodiscard]] QString accessibleProperty(const AccessibleRef &node, const QString &property) const;

    QDBusConnection m_bus{QString()};
};

} // namespace slotwise::testing
