#pragma once
// The 4-byte version word that opens the program's file headers, the ruler
// enumerations and a few small numeric helpers.
#include <cstdint>
#include <functional>
#include <vector>

#pragma pack(push, 1)
struct TTexVersion {
    std::uint8_t Selvan = 0;    // first signature byte ('S')
    std::uint8_t Method = 0;    // second signature byte ('V')
    std::uint16_t Number = 0;   // format version, little-endian in files
};
#pragma pack(pop)
static_assert(sizeof(TTexVersion) == 4);

// Selvan + Method * 256 + Number * 65536: the word as read little-endian from a file.
std::uint32_t TexVersion(std::uint8_t selvan, std::uint8_t method, std::uint16_t number);
// The four bytes as written into a file.
void PutTexVersion(std::uint8_t* bytes, std::uint32_t word);

enum eSign { plus, minus };
enum TUnit { uDot, uInch, uCm };
enum TCoordinateSystem { csTopLeft, csBottomLeft, csBottomRight };

// A decimal turned into a reduced fraction for ruler labels.
class TFraction {
public:
    // Digit limit: the most decimal places taken; 0 means no limit.
    explicit TFraction(int digitLimit) : number(digitLimit) {}
    void Value(double f);
    int Process(double x, int depth);

    int number;
    eSign sign = plus;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
};

// A 3 x 3 affine transform on row vectors (x, y, 1); operations apply in call order.
class TTransfer {
public:
    TTransfer() { init(); }
    void init();
    void scaling(long double x, long double y);
    void translation(long double x, long double y);
    void rotation(long double theta);
    void convert(long double& ox, long double& oy) const;
    void convert2(long double ix, long double iy, long double& ox, long double& oy) const;

    long double T[3][3];
};

struct TMaxValueData {
    std::int32_t Value;
    std::int32_t Count;
};

// The most frequent of a set of values.
class TMaxValue {
public:
    // Allocates a zero-filled table of n entries (replacing any earlier one).
    void SetSize(int n);
    // Adds c to the count of v; false when v is new and the table is full.
    bool Append(std::int32_t v, std::int32_t c);
    // The value with the largest count (earliest on ties), 0 for an empty
    // table; empties the table.
    std::int32_t Maximum();
    int Size() const { return int(data_.size()); }
    int Used() const { return used_; }

private:
    std::vector<TMaxValueData> data_;
    int used_ = 0;
};

// Greatest common divisor of |a| and |b|; gcd(0, 0) = 0.
std::int32_t gcd(std::int32_t a, std::int32_t b);

// Sets the bytes of a rectangle (right and bottom exclusive; reversed edges
// are swapped) of an 8-bit image reached row by row through `scanLine`.
void FillRect(const std::function<std::uint8_t*(int row)>& scanLine, int left, int top, int right, int bottom,
              std::uint8_t value);
