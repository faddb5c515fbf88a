/*
 * Builds a shader program and a three-vertex buffer in Init, then draws them in each Submit. Init
 * must come before Submit, which relies on the program and vertex array stored by it. The instance
 * owns these GL objects, so their context must be current in Init, in Submit and at destruction
 * after Init. Prepare touches no GL state.
 */
#pragma once
// A pass for renderer tests: clears the lower-left quarter of the frame red (which shows which
// way up a capture is) and draws one colour-graded triangle, in one draw call.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <utility>

#include "platform/render/gl/GlPass.h"

namespace Engine::Testing {

class TrianglePass final : public Gl::GlPass {
 public:
  ~TrianglePass() override {
    // Names stay 0 until Init runs, so an instance without Init makes no GL calls here.
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  bool Init(const std::filesystem::path&) override {
    const char* vs = "#version 330 core\nlayout(location=0) in vec2 p; layout(location=1) in vec3 c; out vec3 v;\n"
                     "void main() { v = c; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs = "#version 330 core\nin vec3 v; out vec4 o; void main() { o = vec4(v, 1.0); }\n";
    program_ = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
      GLuint s = glCreateShader(type);
      glShaderSource(s, 1, &text, nullptr);
      glCompileShader(s);
      glAttachShader(program_, s);
      // Only marks the shader for deletion; being attached keeps it alive until the program goes.
      glDeleteShader(s);
    }
    glLinkProgram(program_);
    GLint linked = 0;
    // Linking also fails if either shader did not compile, so this one check covers all three
    // steps.
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    const float vertices[] = {-0.6f, -0.5f, 1, 1, 0, 0.7f, -0.3f, 0, 1, 1, 0.0f, 0.8f, 0.2f, 0.4f, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    // Colour follows two position floats: offset 8 in a 20-byte stride.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    return linked == GL_TRUE;
  }
  void Prepare(const World&, int, int) override { ++draws; }
  void Submit(int width, int height) override {
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor: 641x480 clears 320x240 pixels.
    glScissor(0, 0, width / 2, height / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
  }
  int drawCalls() const override { return 1; }

  // Counts Prepare calls, not Submit calls.
  int draws = 0;

 private:
  GLuint program_ = 0, buffer_ = 0, vao_ = 0;
};

}  // namespace Engine::Testing
