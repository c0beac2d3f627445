// A window with the ten guarded fields in the main window's focus order, for
// typing into with real X key events. F12 prints every field's text and the
// form variables on stdout and ends the program. With --no-guard the fields
// get no paste guard, which shows that each paste route does paste.

#include "guardedfield.h"
#include "pasteguard.h"
#include "subjecttext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <cstdio>

using namespace slotwise;

namespace {

// The main window's focus order: the entry fields, then the remove field.
constexpr std::array<FieldId, 10> kFocusOrder = [] {
    std::array<FieldId, 10> order{};
    for (size_t i = 0; i < testing::kEntryOrder.size(); ++i)
        order[i] = testing::kEntryOrder[i];
    order.back() = FieldId::Text6;
    return order;
}();

class FieldHarness : public QWidget {
public:
    explicit FieldHarness(bool guarded) : m_guarded(guarded)
    {
        setWindowTitle(QStringLiteral("Slotwise field harness"));
        setFixedSize(140, 310);
        move(0, 0);
        // Field k (Text1 to Text10) stands at y = 10 + 30 (k - 1), 100 x 24.
        for (int i = 0; i < int(m_fields.size()); ++i) {
            m_fields[i] = new GuardedField(FieldId(i + 1), m_vars, m_filter, this);
            m_fields[i]->setGeometry(10, 10 + 30 * i, 100, 24);
        }
        for (std::size_t i = 1; i < kFocusOrder.size(); ++i)
            setTabOrder(field(kFocusOrder[i - 1]), field(kFocusOrder[i]));
        if (m_guarded) {
            for (GuardedField *f : m_fields)
                installPasteGuard(f);
        }
        m_vars = {};
        field(FieldId::Text1)->setFocus();
    }

    ~FieldHarness() override
    {
        if (m_guarded) {
            for (GuardedField *f : m_fields)
                removePasteGuard(f);
        }
    }

    void report() const
    {
        for (const GuardedField *f : m_fields)
            std::printf("%s=%s\n", qPrintable(f->objectName()), f->text().toUtf8().constData());
        std::printf("n=%d X=%d p=%d m=%d c=%d d=%d\n", m_vars.n, m_vars.X, m_vars.p, m_vars.m, m_vars.c, m_vars.d);
        std::fflush(stdout);
    }

private:
    [[nodiscard]] GuardedField *field(FieldId id) const { return m_fields[int(id) - 1]; }

    FormVariables m_vars;
    KeystrokeFilter m_filter;
    std::array<GuardedField *, 10> m_fields{};
    const bool m_guarded;
};

// Catches F12 before any field sees it.
class ReportKey : public QObject {
public:
    explicit ReportKey(const FieldHarness &harness) : m_harness(harness) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
            m_harness.report();
            QCoreApplication::quit();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const FieldHarness &m_harness;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool guarded = !QCoreApplication::arguments().contains(QStringLiteral("--no-guard"));
    FieldHarness harness(guarded);
    ReportKey reportKey(harness);
    app.installEventFilter(&reportKey);
    harness.show();
    return app.exec();
}
