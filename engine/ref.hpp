#pragma once
// Generation-checked handles. Every engine Object (game objects and components) owns a slot
// in one table; a Ref<T> holds the slot index and the generation it saw. Once the target is
// destroyed the slot's generation moves on and the Ref reads as empty, so stale references are
// detected instead of dangling.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const Handle&, const Handle&) = default;
};

class HandleTable {
public:
    static Handle add(Object* object);
    static void remove(Handle handle);
    static Object* get(Handle handle) {
        auto& s = slots();
        if (handle.index < s.size() && s[handle.index].generation == handle.generation) return s[handle.index].object;
        return nullptr;
    }
    static std::size_t live_count();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t next_free = 0;
    };
    static std::vector<Slot>& slots();
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(HandleTable::add(this)) {}
    virtual ~Object() { HandleTable::remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

[[noreturn]] void fail_empty_ref(const char* type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::get(handle_)); }
    T* operator->() const {
        T* p = get();
        if (!p) fail_empty_ref(typeid_name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }
    // Two refs are equal when they name the same slot and generation (both empty counts as equal).
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    static const char* typeid_name() { return __PRETTY_FUNCTION__; }
    Handle handle_;
};

// Checked down-cast between handles (nullptr when the target is not a U).
template <class U, class T>
Ref<U> ref_cast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
