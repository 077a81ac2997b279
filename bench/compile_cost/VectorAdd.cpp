// The standard library's counterpart of ArrayAdd.cpp.
#include <string>
#include <vector>

// Four vectors of different element types each take one push_back, so four instantiations get
// compiled and the function returns 4.
struct Point {
    float x, y;
};

int addOnFourTypes() {
    std::vector<int> a;
    std::vector<float> b;
    std::vector<std::string> c;
    std::vector<Point*> d;
    a.push_back(1);
    b.push_back(2.0f);
    c.push_back(std::string("x"));
    d.push_back(nullptr);
    return static_cast<int>(a.size() + b.size() + c.size() + d.size());
}
