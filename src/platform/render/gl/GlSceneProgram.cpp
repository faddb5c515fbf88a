/*
 * Turns a pair of GLSL sources into a linked program: each stage is compiled on its own, then the
 * two are linked, and the driver's text for a failed step travels through one string to a single
 * log line at the end.
 */
#include "platform/render/gl/GlSceneProgram.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace Engine::Gl {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& why) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    why = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::uint32_t GlSceneProgram::Build(const char* vertex, const char* fragment, const char* label) {
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
  // A failed vertex stage skips the fragment stage, so `why` keeps the text of the first failure.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, why) : 0;
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      std::array<char, 1024> log{};
      glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
      why = log.data();
      glDeleteProgram(program);
      program = 0;
    }
  }
  // The stage objects are no longer needed, linked or not. Deleting one that is still attached
  // only flags it, and it goes when the program does.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) Log::Error(std::string("Scene pass: the ") + label + " shader does not build: " + why);
  return program;
}

}  // namespace Engine::Gl
