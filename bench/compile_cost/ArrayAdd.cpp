// Compiled by bench/compile_cost/measure.sh against VectorAdd.cpp: four element types, one add
// each, the arrays made and dropped here.
#include <string>

#include "doz/utils/Array.h"

struct Point {
    float x, y;
};

int addOnFourTypes() {
    doz::utils::Array<int> a;
    doz::utils::Array<float> b;
    doz::utils::Array<std::string> c;
    doz::utils::Array<Point*> d;
    a.add(1);
    b.add(2.0f);
    c.add(std::string("x"));
    d.add(nullptr);
    return a.size + b.size + c.size + d.size;
}
