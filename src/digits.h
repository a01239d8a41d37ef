/* digits.h -- an unsigned number written in decimal into a buffer, with no
 * stream and no allocation: the one digit writer of the route file, the SVG
 * writer and any other text the toolkit makes. It is inline, since those
 * write a number every few bytes. */

#ifndef DIGITS_H
#define DIGITS_H

#include <limits>
#include <type_traits>

/* The most digits an unsigned number of 64 bits takes. */
constexpr int DIGITS_MAX = 20;

/* Write n in decimal at p, at most DIGITS_MAX bytes (10 for 32 bits), and return the end of the
 * digits. */
template <typename T> char *PutDigits(char *p, T n)
{
    static_assert(std::is_unsigned<T>::value && sizeof(T) <= 8, "an unsigned number of 64 bits");
    /* Room for T's digits and no more: the compiler then unrolls the loops for the type's
     * bound, and a 32-bit number is divided as 32 bits (a 32-bit target needs no library call). */
    char digits[std::numeric_limits<T>::digits10 + 1];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        *p++ = digits[--count];
    return p;
}

#endif
