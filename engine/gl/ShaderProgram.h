#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include "engine/gl/GlApi.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine::gl {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage fails.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(_program); }
  GLint Location(const char* name);
  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint _program = 0;
  std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::gl
