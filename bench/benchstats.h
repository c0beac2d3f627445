#pragma once

// Samples of one measured figure and the table that sets figures beside their
// targets.

#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace slotwise::bench {

struct Samples {
    std::vector<double> values;

    void add(double v) { values.push_back(v); }
    [[nodiscard]] bool empty() const { return values.empty(); }
    [[nodiscard]] double median() const
    {
        if (values.empty())
            return 0.0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const size_t mid = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2.0;
    }
    [[nodiscard]] double min() const { return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end()); }
    [[nodiscard]] double max() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
};

// One line of the report: a figure with its unit, and the bound it must stay
// at or under; a bound of zero or less means the line is for information.
struct Figure {
    QString name;
    double value = 0.0;
    QString unit;
    double bound = 0.0;
    QString detail;

    [[nodiscard]] bool hasTarget() const { return bound > 0.0; }
    [[nodiscard]] bool met() const { return !hasTarget() || value <= bound; }
};

class Report {
public:
    void add(Figure f) { m_figures.push_back(std::move(f)); }
    [[nodiscard]] int missed() const
    {
        return int(std::count_if(m_figures.begin(), m_figures.end(), [](const Figure &f) { return !f.met(); }));
    }

    void print() const
    {
        std::printf("\n%-46s %12s %12s  %-6s %s\n", "figure", "median", "target", "", "detail");
        for (const Figure &f : m_figures) {
            const QString value = QStringLiteral("%1 %2").arg(f.value, 0, 'f', precision(f.value)).arg(f.unit);
            const QString target = f.hasTarget()
                ? QStringLiteral("<= %1 %2").arg(f.bound, 0, 'f', precision(f.bound)).arg(f.unit)
                : QString();
            const char *verdict = !f.hasTarget() ? "" : f.met() ? "ok" : "MISSED";
            std::printf("%-46s %12s %12s  %-6s %s\n", qPrintable(f.name), qPrintable(value), qPrintable(target),
                        verdict, qPrintable(f.detail));
        }
        std::printf("\n%d figure(s) over target\n", missed());
    }

private:
    [[nodiscard]] static int precision(double v) { return v < 10.0 ? 3 : v < 100.0 ? 2 : 1; }

    std::vector<Figure> m_figures;
};

} // namespace slotwise::bench
