#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Texts the device stores one byte per character (names, the server password, the NTP server): each
// character is kept as its low byte, so only characters up to U+00FF survive, and a field of n bytes
// holds at most n - 1 characters before its terminating zero.
namespace common {

// The highest character a one-byte field keeps as it is.
inline constexpr char16_t kHighestOneByteCharacter = 0x00FF;

struct OneByteTextProblem
{
    enum class Kind { TooLong, NotOneByte };

    Kind kind = Kind::TooLong;
    qsizetype length = 0; // characters in the text
    int limit = 0;        // TooLong: characters the field holds
    QChar character;      // NotOneByte: the first character the field cannot hold

    friend bool operator==(const OneByteTextProblem &, const OneByteTextProblem &) = default;
};

// Why text cannot be stored as it is in a field of limit characters (0: no limit); nothing when it
// can. A character the field cannot hold is named before a length the field cannot hold.
std::optional<OneByteTextProblem> oneByteTextProblem(const QString &text, int limit);

// "U+20AC" for a character the user may not be able to tell apart on screen.
QString characterCode(QChar character);

} // namespace common
