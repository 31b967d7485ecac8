#include <cstdio>

int main() {
    std::puts("waveshooter");
    return 0;
}
