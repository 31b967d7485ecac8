#pragma once
// OpenGL 3.3 core entry points, taken straight from the system's libGL (it exports every core
// function), so no loader of our own is needed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace present {

// Compiles and links a vertex + fragment shader pair; 0 with `error` set on failure.
GLuint build_program(const char* vertex_source, const char* fragment_source, std::string& error);

}  // namespace present
