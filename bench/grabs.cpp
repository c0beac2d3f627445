// The window's pixels in the states the handlers start from.

#include "measurements.h"

#include "gridpress.h"
#include "painting.h"

#include <QPixmap>

namespace slotwise::bench {

// The window's pixels in the states the handlers start from, one PNG each,
// to compare a painting change against the build before it.
int saveGrabs(const QString &dir)
{
    int failures = 0;
    for (GridState state : {GridState::Light, GridState::Worst}) {
        WindowBench b(state);
        MainWindow &w = b.window();
        if (!showAndPaint(w))
            return 1;
        const QString prefix =
            dir + (state == GridState::Worst ? QStringLiteral("/worst-") : QStringLiteral("/light-"));
        const auto save = [&](const char *name) {
            paintPending();
            if (!w.grab().save(prefix + QLatin1String(name) + QStringLiteral(".png")))
                ++failures;
        };
        save("start");
        b.reset();
        b.fillTable(ExamTable::RowCount);
        b.fillGrid();
        save("full");
        w.grid().placeSubject(0, QStringLiteral("WWWWW888"));
        w.grid().placeSubject(10, QStringLiteral("MMMMM000"));
        w.grid().moveBoundary(0, -kDividerStep * 3);
        w.grid().moveBoundary(8, -kDividerStep * 4);
        save("names");
        b.reset();
        save("reset");
    }
    return failures == 0 ? 0 : 1;
}

} // namespace slotwise::bench
