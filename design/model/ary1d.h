#pragma once

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

// Korvath's one-dimensional array.
//
// Storage is always exactly `capacity()` elements: resize() reallocates to the requested size with
// no spare room, append() on a full array doubles the room (so n appends cost linear time, not
// quadratic: a model of a million elements reads in seconds), and shrinking (removeAt, setSize)
// keeps the storage so later appends reuse it. An optional fill value is copied into the new slots
// made by resize(). Without a fill value new slots are value-initialised (0, null, or the
// element's default constructor).
//
// Accessors do not check bounds unless stated; callers test the index against size() first or use
// atGrow().
//
// Pointer instances never delete what they point to, with one exception: Ary1d<char*> owns its
// byte strings. Every non-null slot in its storage must come from new[] (dupString() makes such a
// copy) and is deleted by the array. Storing a pointer (append, fill, atGrow, at) hands it to the
// array; overwriting a slot through a reference leaves freeing the old string to the caller. Copies
// of a byte-string array copy the strings, and removeAt/resize free the strings they drop, so no
// string is ever held by two slots.
template <typename T> class Ary1d {
    static constexpr bool ownsStrings = std::is_same_v<T, char*>;

public:
    Ary1d() = default;

    Ary1d(int n, const T& value) {
        if (n < 1) return;
        m_data = new T[n]();
        m_size = m_capacity = n;
        for (int i = 0; i < n; ++i)
            m_data[i] = copyOf(value);
    }

    Ary1d(const Ary1d& other) { copyFrom(other); }

    // Capacity becomes the other's size, not its capacity. Self-assignment leaves the array alone.
    Ary1d& operator=(const Ary1d& other) {
        if (this == &other) return *this;
        release();
        copyFrom(other);
        return *this;
    }

    virtual ~Ary1d() { release(); }

    // Exact reallocation to n elements; n < 1 frees the storage.
    void resize(int n) {
        T* storage = nullptr;
        const int kept = std::max(0, std::min(m_size, n));
        if (n >= 1) {
            storage = new T[n]();
            for (int i = 0; i < kept; ++i)
                storage[i] = takeSlot(i);
            if (m_fill)
                for (int i = kept; i < n; ++i)
                    storage[i] = copyOf(*m_fill);
        }
        freeStorage();
        m_data = storage;
        m_size = m_capacity = std::max(0, n);
    }

    // Room for at least n elements without changing the size: later appends reuse it.
    void reserve(int n) {
        if (m_capacity >= n) return;
        const int size = m_size;
        resize(n);
        m_size = size;
    }

    // Reallocates only when the capacity is too small; otherwise just moves the size mark.
    void setSize(int n) {
        if (m_capacity < n)
            resize(n);
        else
            m_size = std::max(0, n);
    }

    void append(const T& value) {
        const int last = m_size;
        if (m_capacity < m_size + 1) reserve(grownCapacity());
        m_size = m_size + 1;
        if constexpr (ownsStrings) delete[] m_data[last];
        m_data[last] = value;
    }

    // Elements after i move down by one; storage stays. An index out of range does nothing.
    void removeAt(int i) {
        if (i < 0 || i >= m_size) return;
        if constexpr (ownsStrings) delete[] m_data[i];
        for (int k = i; k < m_size - 1; ++k)
            m_data[k] = m_data[k + 1];
        if constexpr (ownsStrings) m_data[m_size - 1] = nullptr;
        --m_size;
    }

    // Element i, growing the array to i + 1 elements first (as setSize does) when i >= size.
    T& atGrow(int i) {
        if (i >= m_size) setSize(i + 1);
        return m_data[i];
    }

    T& at(int i) { return m_data[i]; }
    const T& at(int i) const { return m_data[i]; }
    T& operator[](int i) { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }

    int size() const { return m_size; }
    int capacity() const { return m_capacity; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }

    // First index whose element equals value (for byte strings: equal text), -1 when none.
    int indexOf(const T& value) const {
        for (int i = 0; i < m_size; ++i)
            if (equal(m_data[i], value)) return i;
        return -1;
    }

    // Every element in use becomes a copy of value (byte strings: a copy each).
    void fill(const T& value) {
        for (int i = 0; i < m_size; ++i) {
            if constexpr (ownsStrings) delete[] m_data[i];
            m_data[i] = copyOf(value);
        }
    }

    void setFillValue(const T& value) {
        T* replacement = new T(copyOf(value));
        releaseFill();
        m_fill = replacement;
    }

    bool hasFillValue() const { return m_fill != nullptr; }

    // A new[] copy of text (null for null), the form a byte-string array owns.
    static char* dupString(const char* text) {
        if (!text) return nullptr;
        const std::size_t n = std::strlen(text) + 1;
        char* copy = new char[n];
        std::memcpy(copy, text, n);
        return copy;
    }

private:
    // Twice the room, and at least one slot more, without passing the largest int.
    int grownCapacity() const {
        constexpr int largest = std::numeric_limits<int>::max();
        return m_capacity > largest / 2 ? largest : std::max(1, 2 * m_capacity);
    }

    static T copyOf(const T& value) {
        if constexpr (ownsStrings)
            return dupString(value);
        else
            return value;
    }

    static bool equal(const T& a, const T& b) {
        if constexpr (ownsStrings) {
            if (!a || !b) return a == b;
            return std::strcmp(a, b) == 0;
        } else {
            return a == b;
        }
    }

    // Moves slot i out of the old storage; byte strings change hands instead of being copied.
    T takeSlot(int i) {
        if constexpr (ownsStrings) {
            T value = m_data[i];
            m_data[i] = nullptr;
            return value;
        } else {
            return m_data[i];
        }
    }

    void copyFrom(const Ary1d& other) {
        m_size = m_capacity = other.m_size;
        m_data = m_size > 0 ? new T[m_size]() : nullptr;
        for (int i = 0; i < m_size; ++i)
            m_data[i] = copyOf(other.m_data[i]);
        m_fill = other.m_fill ? new T(copyOf(*other.m_fill)) : nullptr;
    }

    void freeStorage() {
        if constexpr (ownsStrings)
            for (int i = 0; i < m_capacity; ++i)
                delete[] m_data[i];
        delete[] m_data;
        m_data = nullptr;
    }

    void releaseFill() {
        if (m_fill) {
            if constexpr (ownsStrings) delete[] * m_fill;
            delete m_fill;
            m_fill = nullptr;
        }
    }

    void release() {
        freeStorage();
        releaseFill();
        m_size = m_capacity = 0;
    }

    T* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    T* m_fill = nullptr;
};
