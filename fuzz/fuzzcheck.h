#pragma once

// Shared by the fuzz targets: reading the input a byte at a time, and a
// check that stops the run with a message when a rule is broken.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace slotwise::fuzz {

// Aborts, so that libFuzzer keeps the input and the replay test fails.
inline void require(bool holds, const char *rule, const QString &detail = QString())
{
    if (holds)
        return;
    std::fprintf(stderr, "broken rule: %s %s\n", rule, qUtf8Printable(detail));
    std::abort();
}

// The input, read front to back; zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] bool atEnd() const { return m_pos >= m_size; }

    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }

    std::uint16_t word()
    {
        const std::uint16_t low = byte();
        return std::uint16_t(low | (byte() << 8));
    }

    // A short text, mostly from the characters the fields hold, sometimes any
    // UTF-16 unit at all (lone surrogates included).
    QString text(int maxLength)
    {
        static const QString kAlphabet =
            QStringLiteral("0123456789ACMSXacs :/-\"") + QChar(0x00E9) + QChar(0x0663) + QChar(0x064F);
        const int length = byte() % (maxLength + 1);
        QString out;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = byte();
            if (b == 0xFF)
                out += QChar(char16_t(word()));
            else
                out += kAlphabet.at(b % kAlphabet.size());
        }
        return out;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace slotwise::fuzz
