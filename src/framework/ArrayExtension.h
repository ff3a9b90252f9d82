#pragma once
// Random picks from lists. Every pick draws from one shared generator, which tests seed
// to make a run repeatable.
#include <cstdint>
#include <random>
#include <span>
#include <type_traits>
#include <vector>

class ArrayExtension {
public:
    // A uniformly chosen element; T{} (with an error in the log) for an empty list.
    template <class T>
    static T Random(std::span<const T> list) {
        if (list.empty()) return EmptyList<T>();
        return list[Index(list.size())];
    }
    // Like Random, but a first pick equal to except moves on by 1 to n − 1 places.
    template <class T>
    static T Random(std::span<const T> list, const std::type_identity_t<T>& except) {
        if (list.empty()) return EmptyList<T>();
        size_t n = list.size();
        size_t i = Index(n);
        if (list[i] == except && n > 1) i = (i + 1 + Index(n - 1)) % n;
        return list[i];
    }
    template <class T>
    static T Random(const std::vector<T>& list) { return Random(std::span<const T>(list)); }
    template <class T>
    static T Random(const std::vector<T>& list, const std::type_identity_t<T>& except) { return Random(std::span<const T>(list), except); }

    // −1 for an empty array; a hit on excludeIndex gives the next index (wrapping to 0).
    static int RandomIndex(size_t count, int excludeIndex);
    template <class T>
    static int RandomIndex(std::span<const T> array, int excludeIndex) { return RandomIndex(array.size(), excludeIndex); }
    template <class T>
    static int RandomIndex(const std::vector<T>& array, int excludeIndex) { return RandomIndex(array.size(), excludeIndex); }

    static void Seed(uint32_t seed);

private:
    static size_t Index(size_t count);  // uniform in [0, count)
    static void LogEmpty();
    template <class T>
    static T EmptyList() {
        LogEmpty();
        return T{};
    }
};
