#pragma once

// The display the program is started on, checked before the application
// object is built: Qt, when it can reach no display, ends in an abort with a
// long message and a core dump.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace slotwise {

// How far the X display is tried: a local display's socket only, which tells
// whether its server runs at all and costs the server nothing; or as Qt's X
// platform connects (libxcb, with the display's authority), which also tells
// a display that refuses the program.
enum class DisplayCheck { Quick, Thorough };

// The platform and the X display named on the command line, the options
// Qt's platform takes there before its environment ("-platform offscreen",
// "--display :1"); empty where none is named.
struct DisplayOptions {
    QByteArray platform;
    QByteArray display;
};
[[nodiscard]] DisplayOptions displayOptions(int argc, char **argv);

// One line naming the display that the program was given and cannot reach,
// or none where Qt's platform reaches one (or is one that needs no display,
// such as offscreen). It tries what Qt tries: the platforms of
// QT_QPA_PLATFORM, or else Wayland first on a Wayland session, then X.
[[nodiscard]] std::optional<QString> unreachableDisplay(DisplayCheck how = DisplayCheck::Thorough,
                                                        const DisplayOptions &options = {});

// Held while the application object is built, after a quick check: where
// Qt's platform then cannot start after all (a display that refuses the
// program, a platform that is missing), the program ends with status 1 and
// one line, that of the thorough check or else the platform's own first
// one, instead of Qt's abort. Qt's other messages meanwhile are held, and
// passed on as they came once the guard ends.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(const DisplayOptions &options);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    static inline QtMessageHandler s_previous = nullptr;
    static inline DisplayOptions s_options;
    static inline QList<HeldMessage> s_held;
    static inline QMutex s_heldLock;
};

} // namespace slotwise
