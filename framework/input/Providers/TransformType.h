#pragma once
// One component of a pose record: this step's value, the previous step's, and the change between them.
namespace QuorvexVR::Application::Input::Providers {

template <class T>
class TransformType {
public:
    TransformType(const T& defaultCurrent, const T& defaultPrevious, const T& defaultDelta)
        : current(defaultCurrent), previous(defaultPrevious), delta(defaultDelta) {}

    const T& Current() const { return current; }
    const T& Previous() const { return previous; }
    const T& Delta() const { return delta; }
    void SetCurrent(const T& value) { current = value; }
    void SetPrevious(const T& value) { previous = value; }
    void SetDelta(const T& value) { delta = value; }

private:
    T current;
    T previous;
    T delta;
};

}  // namespace QuorvexVR::Application::Input::Providers
