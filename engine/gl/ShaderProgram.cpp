/*
 * Compiles two GLSL sources, links them into a GL program and owns it for the object's lifetime. A
 * throwing constructor never reaches the destructor, so each failing stage deletes its own GL
 * objects before the driver's log goes out in the exception. After that, Location answers uniform
 * lookups for the Set overloads from a map filled on first use.
 */
#include "engine/gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so a log of length 0 still reads as an empty, terminated string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error((stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // The shaders are still attached, so GL only flags them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(_program, true);
    glDeleteProgram(_program);
    throw std::runtime_error("shader link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

GLint ShaderProgram::Location(const char* name) {
  auto it = _locations.find(name);
  if (it != _locations.end()) return it->second;
  GLint location = glGetUniformLocation(_program, name);
  // A name the program lacks is cached as -1 too, and GL silently ignores uniform calls at -1.
  _locations.emplace(name, location);
  return location;
}

}  // namespace engine::gl
